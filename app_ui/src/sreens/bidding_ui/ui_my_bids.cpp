/*
 * Shows bid orders as a column of cards that grows in batches instead of being built whole.
 * setInputs() decides whether the list differs and calls rebuild(), which drops the old cards and
 * makes the first ones through makeCards(). After that, scrolling, range changes and resizing lead
 * to fillView(), which queues another batch when the end is near. made_ ties these together: it
 * counts the cards made and is also the index of the next order to show.
 */
#include "app_ui/src/sreens/bidding_ui/ui_my_bids.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMyBidsBatch = 20;
constexpr int kMyBidsSide = 16;
constexpr int kMyBidsWidest = 760;  // a card wider than this is hard to read on a wide window

// Page indexes in pages_, in the order the constructor adds them.
enum MyBidsView { noBidsView, bidsView };
}  // namespace

UIMyBids::UIMyBids(UIMyBidsInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIMyBids"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kMyBidsSide, 8, kMyBidsSide, 0);
  outer->setSpacing(8);

  auto* header = new QHBoxLayout;
  BackIconButton* back = backIcon([this] { if (inputs_.onBack) inputs_.onBack(); }, this);
  back->setObjectName(QStringLiteral("MyBidsBack"));
  header->addWidget(back);
  auto* title = new QLabel(QStringLiteral("My Bids"), this);
  title->setObjectName(QStringLiteral("MyBidsTitle"));
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
  header->addWidget(title, 1);
  auto* create = new QPushButton(QStringLiteral("CREATE A BID"), this);
  create->setObjectName(QStringLiteral("CreateABid"));
  create->setCursor(Qt::PointingHandCursor);
  setStyleProperty(create, StyleSelectors::textButton, true);
  connect(create, &QPushButton::clicked, this, [this] {
    if (inputs_.onNavigate) inputs_.onNavigate(QStringLiteral("/buy/mybids/create"));
  });
  header->addWidget(create);
  outer->addLayout(header);

  pages_ = new QStackedWidget(this);
  pages_->addWidget(emptyBox(QStringLiteral("No bids Available"), std::nullopt, pages_));
  scroll_ = new QScrollArea(pages_);
  scroll_->setObjectName(QStringLiteral("MyBidsScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll_);
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(0, 0, 0, kMyBidsSide);
  cards_ = new QWidget(content);
  cards_->setObjectName(QStringLiteral("MyBidsCards"));
  cards_->setMaximumWidth(kMyBidsWidest);
  cardColumn_ = new QVBoxLayout(cards_);
  cardColumn_->setContentsMargins(0, 0, 0, 0);
  cardColumn_->setSpacing(12);
  cardColumn_->addStretch(1);
  centring->addWidget(cards_);
  scroll_->setWidget(content);
  pages_->addWidget(scroll_);
  outer->addWidget(pages_, 1);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillView(); });
  // A new batch changes the range, which calls fillView() again, so batches follow one another
  // until the view has enough cards or the list ends.
  connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fillView(); });

  setInputs(std::move(inputs));
}

void UIMyBids::setInputs(UIMyBidsInputs inputs) {
  // The service's list is shared, not copied: the same data means nothing to redraw.
  const bool same = built_ && inputs.bidOrders.constData() == inputs_.bidOrders.constData() &&
                    inputs.bidOrders.size() == inputs_.bidOrders.size();
  // Stored even when the list is the same, so new callbacks reach the cards already made.
  inputs_ = std::move(inputs);
  if (same) return;
  // Without this flag a first empty list would compare equal to the default inputs_ and the first
  // rebuild would be skipped.
  built_ = true;
  rebuild();
}

BidOrderCard* UIMyBids::card(qint64 bidOrderId) const {
  return cards_->findChild<BidOrderCard*>(QStringLiteral("BidOrderCard_%1").arg(bidOrderId));
}

void UIMyBids::rebuild() {
  const int scrolled = scroll_->verticalScrollBar()->value();
  // As many cards as before are made again, so the old scroll position still exists: 60 made stay
  // 60, while a first build starts with 20.
  const int wanted = std::max(made_, kMyBidsBatch);
  // Later, not at once: the notification may come while one of the old cards is handling a click.
  while (cardColumn_->count() > 1) {
    QLayoutItem* item = cardColumn_->takeAt(0);
    if (QWidget* card = item->widget()) {
      card->hide();
      // card() searches by object name, and the old card remains a child of cards_ until it is
      // deleted. Clearing the name keeps it from being found in place of its successor.
      card->setObjectName(QString());
      card->deleteLater();
    }
    // takeAt() hands over the layout item, which is separate from the widget and has to be deleted
    // here.
    delete item;
  }
  made_ = 0;
  pages_->setCurrentIndex(inputs_.bidOrders.isEmpty() ? noBidsView : bidsView);
  makeCards(wanted);
  // A scroll bar clamps its value to its range, so the content is sized before the position is put
  // back.
  scroll_->widget()->adjustSize();
  scroll_->verticalScrollBar()->setValue(scrolled);
}

// `count` is a total, not a number to add: with 45 orders, calls for 20, 40 and 60 end at 20, 40
// and 45 cards. Inserting at made_ keeps list order and leaves the stretch last. The actions look
// up inputs_ when clicked, so they follow later setInputs() calls.
void UIMyBids::makeCards(int count) {
  const int last = std::min<int>(count, int(inputs_.bidOrders.size()));
  BidOrderActions actions{
      [this](qint64 bidId) { if (inputs_.actions.onAccept) inputs_.actions.onAccept(bidId); },
      [this](qint64 orderId) { if (inputs_.actions.onClose) inputs_.actions.onClose(orderId); },
  };
  for (; made_ < last; ++made_)
    cardColumn_->insertWidget(made_, new BidOrderCard(inputs_.bidOrders.at(made_), actions, cards_));
}

void UIMyBids::fillView() {
  if (made_ >= inputs_.bidOrders.size()) return;
  const QScrollBar* bar = scroll_->verticalScrollBar();
  // Within a screen of the end of the cards made, or no scrolling yet although more cards wait.
  if (fillQueued_ || bar->maximum() - bar->value() > scroll_->viewport()->height()) return;
  // Several scroll and range signals may arrive before the timer fires; the flag lets them queue
  // one batch between them. The cards are made from the event loop, outside the signal that asked
  // for them.
  fillQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    fillQueued_ = false;
    makeCards(made_ + kMyBidsBatch);
  });
}

void UIMyBids::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A taller window can bring the end of the cards into view without any scrolling.
  fillView();
}
