/*
 * Shows the active bid orders as an expandable tree, or a notice when there are none, and lets the
 * distributor bid on an item. setInputs() brings in new orders and callbacks, then reopens the
 * orders whose ids are in expanded_. Opening an order, by click or by code, goes through the
 * tree's expanded signal, which records the id and builds the item lines. A line's action leads to
 * placeBid(), which asks for the amount and passes it to onPlaceBid.
 */
#include "app_ui/src/sreens/bidding_ui/ui_bidding.h"

#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/bidding_ui/active_bid_item_line.h"
#include "app_ui/src/sreens/bidding_ui/active_bid_order_row.h"
#include "app_ui/src/sreens/bidding_ui/active_bid_orders_model.h"
#include "app_ui/src/sreens/bidding_ui/place_bid_dialog.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace {
// Used as page indexes of the stack, so the order must match the addWidget() calls in the
// constructor: the notice first, then the list.
enum ActiveBidsView { activeBidsEmpty, activeBidsList };
}  // namespace

UIBidding::UIBidding(UIBiddingInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIBidding"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(4);

  myBids_ = new QPushButton(QStringLiteral("My Bids"), this);
  myBids_->setObjectName(QStringLiteral("MyBidsButton"));
  myBids_->setCursor(Qt::PointingHandCursor);
  setStyleProperty(myBids_, StyleSelectors::textButton, true);
  refreshIcon();
  connect(myBids_, &QPushButton::clicked, this, [this] {
    if (inputs_.onNavigate) inputs_.onNavigate(QStringLiteral("/bidding/placed"));
  });
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, [this] { refreshIcon(); });
  auto* header = new QHBoxLayout;
  header->setContentsMargins(12, 0, 12, 0);
  header->addStretch(1);
  header->addWidget(myBids_);
  column->addLayout(header);

  pages_ = new QStackedWidget(this);
  QWidget* empty = emptyBox(QStringLiteral("No bids available"));
  empty->setObjectName(QStringLiteral("ActiveBidsEmpty"));
  pages_->addWidget(empty);

  model_ = new ActiveBidOrdersModel(this);
  list_ = new QTreeView(this);
  list_->setObjectName(QStringLiteral("ActiveBidsList"));
  list_->setModel(model_);
  list_->setItemDelegate(new ActiveBidOrderRow(list_));
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setIndentation(0);
  // A single click already toggles an order; expanding on double click as well would toggle it
  // once more.
  list_->setExpandsOnDoubleClick(false);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setMouseTracking(true);
  list_->viewport()->setAutoFillBackground(false);
  list_->setStyleSheet(QStringLiteral("QTreeView { background: transparent; }"));
  pages_->addWidget(list_);
  column->addWidget(pages_, 1);

  connect(list_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    // Only top-level rows are orders; a click on an item row changes nothing.
    if (!index.parent().isValid()) setOrderExpanded(index.row(), !list_->isExpanded(index));
  });
  // Recording the id here, and not in the click handler, also covers orders opened through
  // setOrderExpanded(). An order without an id still opens, but cannot be remembered.
  connect(list_, &QTreeView::expanded, this, [this](const QModelIndex& order) {
    const QVariant id = order.data(ActiveBidOrdersModel::OrderIdRole);
    if (id.isValid()) expanded_.insert(id.toLongLong());
    showItems(order);
  });
  connect(list_, &QTreeView::collapsed, this, [this](const QModelIndex& order) {
    const QVariant id = order.data(ActiveBidOrdersModel::OrderIdRole);
    if (id.isValid()) expanded_.remove(id.toLongLong());
  });
  // Comes last, since it needs the pages and the model, and reopening orders relies on the
  // expanded handler to build their lines.
  setInputs(std::move(inputs));
}

void UIBidding::setInputs(UIBiddingInputs inputs) {
  // The orders are moved out before the rest is stored, so inputs_ keeps callbacks and business
  // but no second list of orders; the model holds them.
  QList<BidOrderDetailsData> orders = std::exchange(inputs.orders, {});
  inputs_ = std::move(inputs);
  pages_->setCurrentIndex(orders.isEmpty() ? activeBidsEmpty : activeBidsList);
  model_->setOrders(std::move(orders), inputs_.business);
  // Has to follow setOrders(), because remembered ids are looked up among the rows now in the
  // model.
  restoreExpanded();
}

void UIBidding::setOrderExpanded(int row, bool expanded) {
  const QModelIndex order = model_->index(row, 0);
  if (order.isValid()) list_->setExpanded(order, expanded);
}

void UIBidding::restoreExpanded() {
  for (int row = 0; row < model_->rowCount(); ++row) {
    const QModelIndex order = model_->index(row, 0);
    const QVariant id = order.data(ActiveBidOrdersModel::OrderIdRole);
    // Ids are compared, not rows, so an order stays open when its position changes. Expanding
    // emits the signal that builds the item lines. Ids that are no longer listed remain in
    // expanded_, so an order that returns opens again.
    if (id.isValid() && expanded_.contains(id.toLongLong()) && !list_->isExpanded(order)) list_->expand(order);
  }
}

void UIBidding::showItems(const QModelIndex& order) {
  // Item lines exist only for the orders opened: a list of thousands of orders stays cheap.
  for (int row = 0; row < model_->rowCount(order); ++row) {
    const QModelIndex item = model_->index(row, 0, order);
    // Reopening an order finds the lines made earlier and keeps them.
    if (list_->indexWidget(item)) continue;
    // A persistent index follows its row when others are inserted or removed and turns invalid
    // when the row goes, so a late action cannot bid on a different item.
    auto* line = new ActiveBidItemLine(item, [this, persistent = QPersistentModelIndex(item)] {
      if (persistent.isValid()) placeBid(persistent);
    });
    // The view takes ownership of the line and deletes it with the row.
    list_->setIndexWidget(item, line);
  }
}

void UIBidding::placeBid(const QModelIndex& item) {
  const QVariant id = item.data(ActiveBidOrdersModel::ItemIdRole);
  if (!id.isValid()) return;
  // An invalid value means no bid of one's own yet, which is kept apart from an amount of 0 by
  // passing nullopt.
  const QVariant mine = item.data(ActiveBidOrdersModel::MyAmountRole);
  const PlaceBidSubject subject{
      .titleHtml = item.data(ActiveBidOrdersModel::TitleHtmlRole).toString(),
      .quantityText = item.data(ActiveBidOrdersModel::QuantityRole).toString(),
      .currentAmount = mine.isValid() ? std::optional<double>(mine.toDouble()) : std::nullopt,
  };
  askBidAmount(this, subject,
               [guarded = QPointer<UIBidding>(this), itemId = id.toLongLong()](double amount, std::function<void()> close) {
                 // The answer comes later, when this screen may be gone, hence the guard. The item
                 // id was copied when the dialog opened, so a refreshed list cannot change the
                 // target, while onPlaceBid is read now and is the one last set. Passing close on
                 // leaves it to the receiver when the dialog shuts.
                 if (guarded && guarded->inputs_.onPlaceBid) guarded->inputs_.onPlaceBid(itemId, amount, std::move(close));
               });
}

void UIBidding::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) refreshIcon();
  QWidget::changeEvent(event);
}

void UIBidding::refreshIcon() {
  // The colour is drawn into the icon, so the icon has to be made again whenever the theme or
  // palette changes.
  const QColor ink = isDarkMode() ? QColor::fromRgba(AppColors::accent) : QColor::fromRgba(AppColors::brand);
  myBids_->setIcon(CustomIcons::icon(CustomIcons::bidding, ink, 18));
}
