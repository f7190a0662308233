#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/pos_ui/pos_history_model.h"
#include "app_ui/src/sreens/pos_ui/pos_history_row.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_order_detail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

UIPosHistory::UIPosHistory(std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), onRefresh_(std::move(onRefresh)) {
  setObjectName(QStringLiteral("UIPosHistory"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  pages_ = new QStackedWidget(this);
  outer->addWidget(pages_);

  QWidget* empty = emptyBox(QStringLiteral("No Items sold"));
  empty->setObjectName(QStringLiteral("PosNoSales"));
  pages_->addWidget(empty);

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 0);
  auto* top = new QHBoxLayout;
  top->addStretch();
  auto* refresh = new QToolButton(content);
  refresh->setObjectName(QStringLiteral("PosHistoryRefresh"));
  refresh->setText(QStringLiteral("Refresh"));
  refresh->setToolTip(QStringLiteral("Refresh (F5)"));
  top->addWidget(refresh);
  column->addLayout(top);

  model_ = new PosHistoryModel(this);
  list_ = new QListView(content);
  list_->setObjectName(QStringLiteral("PosHistoryList"));
  list_->setModel(model_);
  list_->setItemDelegate(new PosHistoryRow(list_));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setLayoutMode(QListView::Batched);  // lays 100,000 rows out in steps, never freezing
  list_->setBatchSize(2000);
  list_->setMouseTracking(true);
  column->addWidget(list_, 1);
  pages_->addWidget(content);

  const auto runRefresh = [this] { if (onRefresh_) onRefresh_(); };
  connect(refresh, &QToolButton::clicked, this, runRefresh);
  connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this, runRefresh);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!model_->isHeading(index.row())) openSale(index.row());
  });
}

void UIPosHistory::setSales(const SalesList& sales, QDate today, const UnsentSales& unsent) {
  pages_->setCurrentIndex(sales.empty() && unsent.empty() ? 0 : 1);
  const UnsentSales& shown = model_->unsent();
  const bool sameUnsent = std::equal(unsent.begin(), unsent.end(), shown.begin(), shown.end(),
                                     [](const UnsentSale& a, const UnsentSale& b) { return a.sameAs(b); });
  if (sales.sameAs(model_->sales()) && sameUnsent && today == today_) return;
  today_ = today;
  model_->setSales(sales, today, unsent);
}

void UIPosHistory::openSale(int row) {
  // The detail covers the window; its back button closes it.
  auto self = std::make_shared<QPointer<QWidget>>();
  auto* detail = new UIPosOrderDetail(model_->sale(row), [self] {
    if (*self) closeAdialog(*self);
  });
  detail->setObjectName(QStringLiteral("UIPosOrderDetail"));
  detail->setReceiptActions(receiptActions_);
  // A sale the backend has not recorded has no number yet: its title says where it stands.
  const QModelIndex index = model_->index(row);
  if (index.data(PosHistoryModel::UnsentRole).toInt() != PosHistoryModel::recorded)
    if (auto* title = detail->findChild<QLabel*>(QStringLiteral("PosDetailTitle")))
      title->setText(index.data().toString());
  *self = detail;
  openAdialog(this, detail, ADialog::Layout::fullWindow);
}
