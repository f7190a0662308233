/*
 * Shows a distributor's catalogue as a list and passes taps, refreshes and the way back to the
 * callbacks in inputs_. setInputs stores the inputs and feeds the title and the model, which the
 * list view draws from through its delegate. The refresh button and F5 share one path, refresh to
 * runRefresh, where refreshing_ keeps a second reload from starting during the first. The search
 * opens as a dialog over the page, and a product picked there leaves through the same callback as
 * a tap in the list.
 */
#include "app_ui/src/sreens/buy_ui/ui_distributor_products.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/buy_ui/distributor_products_model.h"
#include "app_ui/src/sreens/buy_ui/floating_cart.h"
#include "app_ui/src/sreens/buy_ui/search_dist_products.h"
#include "app_ui/theme/style_selectors.h"
#include "platform/launch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

UIDistributorProducts::UIDistributorProducts(UIDistributorProductsInputs inputs, QWidget* cartButton, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("UIDistributorProducts"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 0, 16, 0);
  // Here and in the list's click handler the callback is read from inputs_ when needed, so
  // setInputs can replace it without a new connection.
  back_ = backIcon([this] { if (inputs_.onBack) inputs_.onBack(); }, this);
  back_->setObjectName(QStringLiteral("DistProductsBack"));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("DistributorName"));
  title_->setTextFormat(Qt::PlainText);
  title_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
  refresh_ = new QPushButton(QStringLiteral("Refresh"), this);
  refresh_->setObjectName(QStringLiteral("RefreshDistProducts"));
  refresh_->setToolTip(QStringLiteral("Reload the products (F5)"));
  setStyleProperty(refresh_, StyleSelectors::textButton, true);
  connect(refresh_, &QPushButton::clicked, this, &UIDistributorProducts::refresh);
  search_ = new QPushButton(QStringLiteral("Search"), this);
  search_->setObjectName(QStringLiteral("SearchDistProducts"));
  setStyleProperty(search_, StyleSelectors::textButton, true);
  connect(search_, &QPushButton::clicked, this, [this] { openSearch(); });
  header->addWidget(back_);
  header->addWidget(title_, 1);
  header->addWidget(refresh_);
  header->addWidget(search_);
  column->addLayout(header);

  model_ = new DistributorProductsModel(DistributorProductsModel::Shown::catalogue, this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("DistributorProductList"));
  list_->setModel(model_);
  list_->setItemDelegate(new DistributorProductDelegate(list_));
  list_->setMouseTracking(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setFrameShape(QFrame::NoFrame);
  // Lets the view measure one row and use that size for the rest, so the delegate has to give
  // every product the same height.
  list_->setUniformItemSizes(true);
  list_->viewport()->setAutoFillBackground(false);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (inputs_.onTapProduct) inputs_.onTapProduct(model_->product(index.row()).productId);
  });
  column->addWidget(list_, 1);

  // The shortcut belongs to the page but works while its window is active, so the list does not
  // need the focus.
  auto* f5 = new QShortcut(QKeySequence::Refresh, this);
  connect(f5, &QShortcut::activated, this, &UIDistributorProducts::refresh);

  floatCartButton(this, cartButton);
  // Comes last because setInputs writes to the title and the model created above.
  setInputs(std::move(inputs));
}

void UIDistributorProducts::setInputs(UIDistributorProductsInputs inputs) {
  inputs_ = std::move(inputs);
  title_->setText(inputs_.distributor.businessName);
  model_->setProducts(inputs_.products);
}

void UIDistributorProducts::refresh() {
  // Disabling the button stops clicks but not F5, so the flag is needed as well. Without an
  // onRefresh the request is dropped.
  if (refreshing_ || !inputs_.onRefresh) return;
  platform::launch(runRefresh(), "catalogue refresh");
}

QCoro::Task<> UIDistributorProducts::runRefresh() {
  // The page may be closed and destroyed while the reload is awaited. The guarded pointer then
  // turns null, and the coroutine ends before touching any member.
  QPointer<UIDistributorProducts> self(this);
  refreshing_ = true;
  refresh_->setEnabled(false);
  co_await inputs_.onRefresh();
  if (!self) co_return;
  refreshing_ = false;
  refresh_->setEnabled(true);
}

QWidget* UIDistributorProducts::openSearch() {
  // The search gets the products held at this moment.
  auto* search = new SearchDistProducts(inputs_.products);
  ADialog* dialog = openAdialog(this, search, ADialog::Layout::fullWindow);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    // The cast gives null when the dialog closed without a product as its value, so leaving the
    // search without a pick opens nothing.
    if (const auto* picked = std::any_cast<DistributorProduct>(&dialog->value()); picked && inputs_.onTapProduct)
      inputs_.onTapProduct(picked->productId);
  });
  return search;
}
