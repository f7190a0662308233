/*
 * Builds one item's line from the model's roles in a single pass. The values are copied into
 * labels and the index is not kept, so a later change in the model does not reach a line already
 * built. The item id serves twice: it forms the object names and decides whether a bid can be
 * placed. Pressing the button only runs the callback given to the constructor.
 */
#include "app_ui/src/sreens/bidding_ui/active_bid_item_line.h"

#include "app_ui/src/sreens/bidding_ui/active_bid_order_row.h"
#include "app_ui/src/sreens/bidding_ui/active_bid_orders_model.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ActiveBidItemLine::ActiveBidItemLine(const QModelIndex& item, std::function<void()> onPlaceBid, QWidget* parent)
    : QWidget(parent) {
  const QVariant id = item.data(ActiveBidOrdersModel::ItemIdRole);
  const QString suffix = id.isValid() ? id.toString() : QStringLiteral("none");
  setObjectName(QStringLiteral("BidItemLine_") + suffix);
  // Card margin plus inner padding, 12 + 14 = 26, lines the text up with the card that the row
  // delegate paints underneath.
  const int side = ActiveBidOrderRow::kSide + ActiveBidOrderRow::kInner;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(side, 4, side, 4);
  row->setSpacing(12);

  auto* text = new QVBoxLayout;
  text->setSpacing(2);
  auto* title = new QLabel(item.data(ActiveBidOrdersModel::TitleHtmlRole).toString(), this);
  title->setObjectName(QStringLiteral("BidItemTitle"));
  title->setTextFormat(Qt::RichText);
  // A long name is cut at the card's edge rather than widening the list.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title->setToolTip(item.data(Qt::DisplayRole).toString());
  text->addWidget(title);

  auto* details = new QHBoxLayout;
  details->setSpacing(16);
  quantity_ = new QLabel(item.data(ActiveBidOrdersModel::QuantityRole).toString(), this);
  quantity_->setObjectName(QStringLiteral("BidItemQuantity"));
  setStyleProperty(quantity_, StyleSelectors::textRole, "grey");
  // The label is created even without a quantity, so quantityLabel() has something to return;
  // hiding it takes its space out of the layout.
  quantity_->setVisible(!quantity_->text().isEmpty());
  details->addWidget(quantity_);
  const QVariant mine = item.data(ActiveBidOrdersModel::MyAmountRole);
  // Validity is tested rather than the amount, so an own bid of 0 still shows while an absent one
  // adds no label.
  if (mine.isValid()) {
    auto* myBid = new QLabel(QStringLiteral("Your bid: ") + money(mine.toDouble()), this);
    myBid->setObjectName(QStringLiteral("MyBid_") + suffix);
    setStyleProperty(myBid, StyleSelectors::textRole, "brand");
    details->addWidget(myBid);
  }
  details->addStretch(1);
  text->addLayout(details);
  row->addLayout(text, 1);

  bidCount_ = new QLabel(item.data(ActiveBidOrdersModel::BidCountRole).toString(), this);
  bidCount_->setObjectName(QStringLiteral("BidItemCount"));
  row->addWidget(bidCount_);

  placeBid_ = new QPushButton(QStringLiteral("Place bid"), this);
  placeBid_->setObjectName(QStringLiteral("PlaceBid_") + suffix);
  placeBid_->setCursor(Qt::PointingHandCursor);
  const bool accepted = item.data(ActiveBidOrdersModel::BidAcceptedRole).toBool();
  // Both conditions disable the button, but the tooltip below explains only the accepted bid.
  placeBid_->setEnabled(id.isValid() && !accepted);
  if (accepted) placeBid_->setToolTip(QStringLiteral("A bid on this item has been accepted"));
  connect(placeBid_, &QPushButton::clicked, this, [onPlaceBid = std::move(onPlaceBid)] {
    // Calling an empty std::function throws, so a line made without a callback simply ignores the
    // press.
    if (onPlaceBid) onPlaceBid();
  });
  row->addWidget(placeBid_);
}
