/*
 * Shows past sales in a list model with a date range for export, and decides when more of them are
 * needed. The owner pushes sales and the state of the older ones in through setSales and setOlder;
 * refresh, export and requests for older sales go back out through callbacks. Scrolling, a growing
 * list and a state change all lead to the same near-end check, which the older-sales state in the
 * model holds back. A click on a sale opens a separate detail widget in a dialog.
 */
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/pos_ui/pos_history_model.h"
#include "app_ui/src/sreens/pos_ui/pos_history_row.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_order_detail.h"

#include "platform/clock.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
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
  const QDate today = platform::Clock::today();
  const auto dateEdit = [content](const char* name, QDate day) {
    auto* edit = new QDateEdit(day, content);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
  };
  // The range starts on the first of the current month: opened on the 17th, it covers the 1st to
  // the 17th.
  exportFrom_ = dateEdit("PosExportFrom", QDate(today.year(), today.month(), 1));
  exportTo_ = dateEdit("PosExportTo", today);
  // The range never runs backwards: moving one end past the other takes the other along.
  connect(exportFrom_, &QDateEdit::dateChanged, this, [this](QDate from) {
    // The two handlers cannot chase each other. If the range is the 10th to the 20th and the end
    // moves to the 5th, the start follows to the 5th; its own handler then finds the ends equal
    // and stops.
    if (exportTo_->date() < from) exportTo_->setDate(from);
  });
  connect(exportTo_, &QDateEdit::dateChanged, this, [this](QDate to) {
    if (exportFrom_->date() > to) exportFrom_->setDate(to);
  });
  export_ = new QPushButton(QStringLiteral("Export CSV"), content);
  export_->setObjectName(QStringLiteral("PosHistoryExport"));
  // Stays disabled until setOnExport supplies a callback.
  export_->setEnabled(false);
  connect(export_, &QPushButton::clicked, this, [this] {
    if (onExport_) onExport_(exportFrom_->date(), exportTo_->date());
  });
  top->addWidget(exportFrom_);
  top->addWidget(new QLabel(QStringLiteral("to"), content));
  top->addWidget(exportTo_);
  top->addWidget(export_);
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
  // A view does not take ownership of its delegate, so the list is made its parent.
  list_->setItemDelegate(new PosHistoryRow(list_));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // rows take the list's width
  list_->setLayoutMode(QListView::Batched);  // lays 100,000 rows out in steps, never freezing
  list_->setBatchSize(2000);
  list_->setMouseTracking(true);
  column->addWidget(list_, 1);
  pages_->addWidget(content);

  const auto runRefresh = [this] { if (onRefresh_) onRefresh_(); };
  connect(refresh, &QToolButton::clicked, this, runRefresh);
  connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this, runRefresh);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    // The row for older sales is tested first, and a click on it asks again only after a failure.
    // Day headings ignore clicks, so openSale gets sale rows only.
    if (model_->isOlderRow(index.row())) {
      if (model_->older() == OlderSales::failed && onOlder_) onOlder_();
    } else if (!model_->isHeading(index.row())) {
      openSale(index.row());
    }
  });
  QScrollBar* bar = list_->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this] { askOlderNearEnd(); });
  // The range grows as batches are laid out or sales arrive, without the scroll value moving, so
  // listening to the value alone would miss it.
  connect(bar, &QScrollBar::rangeChanged, this, [this] { askOlderNearEnd(); });
}

void UIPosHistory::setSales(const SalesList& sales, QDate today, const UnsentSales& unsent) {
  // The page is chosen before the early return below, so it is right even when the lists are
  // unchanged.
  pages_->setCurrentIndex(sales.empty() && unsent.empty() ? 0 : 1);
  const UnsentSales& shown = model_->unsent();
  // With both ends given for both lists, a difference in length already makes them unequal.
  const bool sameUnsent = std::equal(unsent.begin(), unsent.end(), shown.begin(), shown.end(),
                                     [](const UnsentSale& a, const UnsentSale& b) { return a.sameAs(b); });
  if (sales.sameAs(model_->sales()) && sameUnsent && today == today_) return;
  today_ = today;
  model_->setSales(sales, today, unsent);
}

void UIPosHistory::setOlder(OlderSales older, const QString& error) {
  if (older == model_->older() && error == model_->olderError()) return;
  model_->setOlder(older, error);
  // The view may already rest at the end when the state turns to `more`, and then no scroll event
  // would come to ask.
  askOlderNearEnd();
}

void UIPosHistory::askOlderNearEnd() {
  // Only the state `more` lets a request through. The owner has to move the state on through
  // setOlder once asked, or each further scroll step near the end asks again.
  if (!onOlder_ || model_->older() != OlderSales::more || model_->rowCount() == 0) return;
  // Before the rows are laid out the range is empty: nothing is near the end yet.
  const QScrollBar* bar = list_->verticalScrollBar();
  if (bar->maximum() <= 0) return;
  // Near means within two pages of the end: with a maximum of 5000 and a page of 600, it asks from
  // 3800 on.
  if (bar->maximum() - bar->value() <= 2 * bar->pageStep()) onOlder_();
}

void UIPosHistory::setOnExport(std::function<void(QDate from, QDate to)> onExport) {
  onExport_ = std::move(onExport);
  export_->setEnabled(bool(onExport_));
}

void UIPosHistory::openSale(int row) {
  // The detail covers the window; its back button closes it.
  auto self = std::make_shared<QPointer<QWidget>>();
  // The back callback is needed before the detail exists, so it holds a shared pointer that is
  // filled in below. The QPointer inside turns null if the detail is destroyed, and it does not
  // own the widget.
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
