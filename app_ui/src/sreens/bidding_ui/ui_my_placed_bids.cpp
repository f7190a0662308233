/*
 * Shows a distributor's placed bids in a list view, or a message when there are none. The
 * constructor builds the header and both pages once, then passes its inputs through setInputs(),
 * the same path later updates take. From there the bids go to the model, which the view draws
 * through a delegate, while the back callback stays in inputs_.
 */
#include "app_ui/src/sreens/bidding_ui/ui_my_placed_bids.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/bidding_ui/placed_bid_list_model.h"
#include "app_ui/src/sreens/bidding_ui/placed_bid_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
// Page indexes in pages_, so they must match the order of the addWidget() calls in the
// constructor.
enum PlacedBidsView { placedBidsEmpty, placedBidsList };
}  // namespace

UIMyPlacedBids::UIMyPlacedBids(UIMyPlacedBidsInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIMyPlacedBids"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(4);

  back_ = backIcon([this] {
    if (inputs_.onBack) inputs_.onBack();
  }, this);
  back_->setObjectName(QStringLiteral("PlacedBidsBack"));
  title_ = new QLabel(QStringLiteral("My placed bids"), this);
  title_->setObjectName(QStringLiteral("PlacedBidsTitle"));
  title_->setAlignment(Qt::AlignCenter);
  QFont font = title_->font();
  font.setPixelSize(18);
  font.setBold(true);
  title_->setFont(font);
  // As wide as the back button, at the other end, so the title sits in the middle.
  auto* balance = new QWidget(this);
  balance->setFixedSize(back_->size());
  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 0, 8, 0);
  header->addWidget(back_);
  header->addWidget(title_, 1);
  header->addWidget(balance);
  column->addLayout(header);

  pages_ = new QStackedWidget(this);
  QWidget* empty = emptyBox(QStringLiteral("You've placed ho bids"));
  empty->setObjectName(QStringLiteral("PlacedBidsEmpty"));
  pages_->addWidget(empty);

  model_ = new PlacedBidListModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("PlacedBidsList"));
  list_->setModel(model_);
  list_->setItemDelegate(new PlacedBidRow(list_));
  list_->setUniformItemSizes(true);  // every tile is as tall: a long list lays out at once
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Neither the viewport nor the style sheet paints a background, so whatever lies behind the list
  // shows through.
  list_->viewport()->setAutoFillBackground(false);
  list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  pages_->addWidget(list_);
  column->addWidget(pages_, 1);
  // Comes last because setInputs() uses pages_ and model_, which have to exist by then.
  setInputs(std::move(inputs));
}

void UIMyPlacedBids::setInputs(UIMyPlacedBidsInputs inputs) {
  // The bids are taken out before the rest is stored, so inputs_.bids stays empty and the model is
  // the one place to read them from.
  QList<MyPlacedBidDetailsData> bids = std::exchange(inputs.bids, {});
  inputs_ = std::move(inputs);
  // The page is chosen before the next line moves the list away, after which isEmpty() would no
  // longer tell anything about it.
  pages_->setCurrentIndex(bids.isEmpty() ? placedBidsEmpty : placedBidsList);
  model_->setBids(std::move(bids));
}
