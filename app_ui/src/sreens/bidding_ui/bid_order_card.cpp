/*
 * Builds a card for one bid order: a header row, then each item with its counts and the bids on
 * it. Everything is laid out once in the constructor, which calls addItem() for each item and
 * passes on whether the order is still open. Closing an order and accepting a bid both go through
 * askBidChoice() first and then run a callback from actions_ with the id. The card does not change
 * its own display afterwards, so showing the outcome takes a new card built from the updated
 * order.
 */
#include "app_ui/src/sreens/bidding_ui/bid_order_card.h"

#include "app_ui/src/sreens/bidding_ui/bid_order_choice.h"
#include "app_ui/src/sreens/bidding_ui/bid_texts.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/bidding/my_placed_bid_details_data.h"
#include "configuration/src/utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kBidOrderActive = QStringLiteral("ACTIVE");
const QString kBidAcceptedGreen = QStringLiteral("#43A047");  // readable on the light and the dark card

// Plain text is the default so that names and other data containing markup characters appear as
// written; with Qt's automatic detection they could be rendered as rich text.
QLabel* bidLabel(const QString& text, const char* name, QWidget* parent, Qt::TextFormat format = Qt::PlainText) {
  auto* shown = new QLabel(text, parent);
  shown->setObjectName(QString::fromLatin1(name));
  shown->setTextFormat(format);
  return shown;
}

QLabel* bidStatusChip(const QString& status, QWidget* parent) {
  QLabel* chip = bidLabel(status, "BidOrderStatus", parent);
  chip->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #1EC0D9; border-radius: 11px; padding: 2px 10px; "
                                     "font-size: 12px; font-weight: bold; }"));
  return chip;
}

QPushButton* bidOutlinedButton(const QString& text, const QString& name, const QString& colour, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  // Inside a QDialog a push button is auto-default, so Enter could trigger Close or Accept without
  // a click on it.
  button->setAutoDefault(false);
  // One arg() call fills every %1, so text and border share the colour.
  button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; "
                                       "border-radius: 6px; padding: 4px 14px; font-weight: bold; }"
                                       "QPushButton:hover { background: rgba(128, 128, 128, 40); }")
                            .arg(colour));
  return button;
}

// The bids an item lists; one that does not read as a bid is counted but not listed.
std::vector<MyPlacedBidDetailsData> readItemBids(const OrderBidItem& item) {
  std::vector<MyPlacedBidDetailsData> bids;
  for (const Json& bid : item.bids) {
    if (!bid.is_object()) continue;
    // The try block surrounds a single bid, so one that fails to parse is dropped while those
    // before and after it stay in their order.
    try {
      bids.push_back(MyPlacedBidDetailsData::fromJson(bid));
    } catch (const std::exception&) {
    }
  }
  return bids;
}

}  // namespace

BidOrderCard::BidOrderCard(const BidOrderDetailsData& order, BidOrderActions actions, QWidget* parent)
    : QFrame(parent), actions_(std::move(actions)) {
  // An order without an id is named with 0.
  setObjectName(QStringLiteral("BidOrderCard_%1").arg(order.id.value_or(0)));
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("card"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 12, 16, 12);
  column_->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  if (order.status) top->addWidget(bidStatusChip(*order.status, this));
  QLabel* date = bidLabel(bidCreatedDateText(order.createdDate), "BidOrderDate", this);
  setStyleProperty(date, StyleSelectors::textRole, QStringLiteral("grey"));
  // The stretch goes to the date, which pushes the Close button to the trailing edge.
  top->addWidget(date, 1);
  // The status is optional, and an empty optional differs from any value, so an order without a
  // status counts as open here. Close is stricter: it needs exactly ACTIVE, and an id to report.
  const bool open = order.status != QStringLiteral("CLOSED");
  if (order.status == kBidOrderActive && order.id) {
    QPushButton* close = bidOutlinedButton(QStringLiteral("Close"), QStringLiteral("CloseBidOrder_%1").arg(*order.id),
                                        QStringLiteral("#E53935"), this);
    // The id is captured by value because the order is only a reference that need not outlive the
    // constructor, while the press comes later.
    connect(close, &QPushButton::clicked, this, [this, id = *order.id] {
      askBidChoice(this, QStringLiteral("Close bid order"),
                   QStringLiteral("Distributors will no longer bid on its items, and no bid can be accepted."),
                   [this, id] {
                     if (actions_.onClose) actions_.onClose(id);
                   });
    });
    top->addWidget(close);
  }
  column_->addLayout(top);
  for (const OrderBidItem& item : order.bidItems) addItem(item, open);
}

void BidOrderCard::addItem(const OrderBidItem& item, bool open) {
  auto* itemColumn = new QVBoxLayout;
  itemColumn->setSpacing(4);
  itemColumn->setContentsMargins(0, 6, 0, 0);
  if (item.product) {
    QLabel* title = bidLabel(bidItemTitleHtml(item), "BidItemTitle", this, Qt::RichText);
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    itemColumn->addWidget(title);
  }
  auto* counts = new QHBoxLayout;
  // With no automatic spacing, the 16 is added only after a quantity, so the bid count starts at
  // the left edge when there is none.
  counts->setSpacing(0);
  const QString quantity = bidItemQuantityText(item);
  if (!quantity.isEmpty()) {
    counts->addWidget(bidLabel(quantity, "BidItemQuantity", this));
    counts->addSpacing(16);
  }
  counts->addWidget(bidLabel(bidCountText(item), "BidItemBids", this));
  counts->addStretch(1);
  itemColumn->addLayout(counts);

  const std::vector<MyPlacedBidDetailsData> bids = readItemBids(item);
  // Worked out over all bids before any row is made, because the accepted one may come later in
  // the list. If the second of three is accepted, the first must already be shown without an
  // Accept button. A missing accepted value counts as not accepted.
  const bool decided = std::any_of(bids.begin(), bids.end(), [](const auto& bid) { return bid.accepted == true; });
  for (const MyPlacedBidDetailsData& bid : bids) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 0, 0);
    row->setSpacing(12);
    // A bid without a distributor or an amount still gets both labels, left empty, so its row
    // keeps the same columns as the others.
    const QString distributor = bid.placedBy ? bid.placedBy->name.value_or(QString()) : QString();
    QLabel* name = bidLabel(distributor, "BidDistributor", this);
    setStyleProperty(name, StyleSelectors::textRole, QStringLiteral("grey"));
    row->addWidget(name, 1);
    QLabel* amount = bidLabel(bid.amount ? money(*bid.amount) : QString(), "BidAmount", this);
    QFont bold = amount->font();
    bold.setBold(true);
    amount->setFont(bold);
    row->addWidget(amount);
    if (bid.accepted == true) {
      QLabel* accepted = bidLabel(QStringLiteral("✓ Accepted"), "BidAccepted", this);
      accepted->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(kBidAcceptedGreen));
      row->addWidget(accepted);
    } else if (open && !decided && bid.id) {
      QPushButton* accept =
          bidOutlinedButton(QStringLiteral("Accept"), QStringLiteral("AcceptBid_%1").arg(*bid.id), kBidAcceptedGreen, this);
      // The message is composed now and captured by value, since the parsed bids are local and
      // gone by the time the button is pressed. A missing amount or quantity goes into it as 0.
      const QString message = acceptBidMessage(distributor, bid.amount.value_or(0), item.quantity.value_or(0));
      connect(accept, &QPushButton::clicked, this, [this, id = *bid.id, message] {
        askBidChoice(this, QStringLiteral("Accept bid"), message, [this, id] {
          if (actions_.onAccept) actions_.onAccept(id);
        });
      });
      row->addWidget(accept);
    }
    itemColumn->addLayout(row);
  }
  column_->addLayout(itemColumn);
}
