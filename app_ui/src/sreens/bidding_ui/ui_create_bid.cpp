/*
 * Builds the screen on which reorder proposals are turned into the items of a bid order. items_
 * holds the data, while tiles_ and tileColumn_ hold one widget per product id, so adding and
 * removing have to change both sides together. Tiles write typed quantities straight back into
 * items_, and the create button hands over whatever items_ holds at the click. Changes to the item
 * list end in refresh(), which picks the page and the state of the add buttons.
 */
#include "app_ui/src/sreens/bidding_ui/ui_create_bid.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/bidding_ui/add_product_to_bid.h"
#include "app_ui/src/sreens/bidding_ui/create_bid_tile.h"
#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kCreateBidSide = 16;
constexpr int kCreateBidWidest = 760;

// The values are page indexes in pages_, so they must follow the order in which the constructor
// adds the pages: the empty page first, then the scroll area.
enum CreateBidView { noItemsView, itemsView };

QPushButton* addMoreItemsButton(const char* name, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("Add More Items"), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(false);
  button->setIcon(button->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  setStyleProperty(button, StyleSelectors::textButton, true);
  return button;
}
}  // namespace

UICreateBid::UICreateBid(const QList<PharmaBidItemData>& proposals, UICreateBidInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), items_(CreateBidItems::fromProposals(proposals)) {
  setObjectName(QStringLiteral("UICreateBid"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kCreateBidSide, 8, kCreateBidSide, kCreateBidSide);
  outer->setSpacing(8);

  auto* header = new QHBoxLayout;
  // inputs_ is read at the click, not captured here, so callbacks replaced through setInputs()
  // take effect without reconnecting.
  BackIconButton* back = backIcon([this] { if (inputs_.onBack) inputs_.onBack(); }, this);
  back->setObjectName(QStringLiteral("CreateBidBack"));
  header->addWidget(back);
  header->addStretch(1);
  addMore_ = addMoreItemsButton("AddMoreItems", this);
  connect(addMore_, &QPushButton::clicked, this, [this] { openStock(); });
  header->addWidget(addMore_);
  outer->addLayout(header);
  auto* heading = new QLabel(QStringLiteral("Create a bid from the following items"), this);
  heading->setObjectName(QStringLiteral("CreateBidHeading"));
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
  outer->addWidget(heading);

  pages_ = new QStackedWidget(this);
  auto* empty = new QWidget(pages_);
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(emptyBox(QStringLiteral("No items"), std::nullopt, empty));
  centreAddMore_ = addMoreItemsButton("AddMoreItemsCentre", empty);
  connect(centreAddMore_, &QPushButton::clicked, this, [this] { openStock(); });
  emptyColumn->addWidget(centreAddMore_, 0, Qt::AlignHCenter);
  emptyColumn->addStretch(1);
  pages_->addWidget(empty);

  auto* scroll = new QScrollArea(pages_);
  scroll->setObjectName(QStringLiteral("CreateBidScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(0, 0, 0, 0);
  auto* tiles = new QWidget(content);
  tiles->setMaximumWidth(kCreateBidWidest);
  tileColumn_ = new QVBoxLayout(tiles);
  tileColumn_->setContentsMargins(0, 0, 0, 0);
  tileColumn_->setSpacing(10);
  for (const qint64 id : items_.productIds()) tileColumn_->addWidget(makeTile(id));
  // The stretch stays the last entry of the column and keeps a few tiles at the top;
  // addFromStock() counts on it when it inserts at count() - 1.
  tileColumn_->addStretch(1);
  centring->addWidget(tiles);
  scroll->setWidget(content);
  pages_->addWidget(scroll);
  outer->addWidget(pages_, 1);

  create_ = new BigBtn(QStringLiteral("    CREATE  BID   "), [this] {
    if (inputs_.onCreate) inputs_.onCreate(items_.objects());
  });
  create_->setObjectName(QStringLiteral("CreateBid"));
  outer->addWidget(create_);
  refresh();
}

void UICreateBid::setInputs(UICreateBidInputs inputs) {
  inputs_ = std::move(inputs);
  refresh();
}

// The product must already be in items_, because the result of item() is dereferenced. The
// callbacks capture the id rather than the item, so they hold no pointer into the list while it
// changes.
CreateBidTile* UICreateBid::makeTile(qint64 productId) {
  auto* tile = new CreateBidTile(
      productId, *items_.item(productId), [this, productId](qint64 quantity) { items_.setChosenQuantity(productId, quantity); },
      [this, productId] { removeItem(productId); });
  tiles_.insert(productId, tile);
  return tile;
}

void UICreateBid::addFromStock(const StockData& line) {
  if (!line.product) return;
  const qint64 id = line.product->id;
  // Looked up before the line is added, since afterwards the product would be found either way. A
  // product already listed gets its existing tile redrawn, and a new one gets a tile just above
  // the stretch: with 3 tiles count() is 4, so it goes in at index 3.
  const bool listed = items_.item(id) != nullptr;
  items_.addFromStock(line);
  if (listed) tiles_.value(id)->showItem(*items_.item(id));
  else tileColumn_->insertWidget(tileColumn_->count() - 1, makeTile(id));
  refresh();
}

void UICreateBid::removeItem(qint64 productId) {
  items_.remove(productId);
  // Its own "Remove" is still handling the click.
  if (CreateBidTile* tile = tiles_.take(productId)) {
    // The tile leaves the layout and is hidden at once, but is deleted from the event loop, after
    // its click handler has returned.
    tileColumn_->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
  }
  refresh();
}

void UICreateBid::openStock() {
  if (!inputs_.stocks) return;
  askProductToBid(this, *inputs_.stocks, [this](const StockData& line) { addFromStock(line); });
}

// The header button hides on an empty page, where the centred one takes its place. Both are
// disabled while there is no stock list, matching the early return in openStock().
void UICreateBid::refresh() {
  const bool stockListed = inputs_.stocks.has_value();
  addMore_->setEnabled(stockListed);
  centreAddMore_->setEnabled(stockListed);
  addMore_->setVisible(!items_.isEmpty());
  pages_->setCurrentIndex(items_.isEmpty() ? noItemsView : itemsView);
}
