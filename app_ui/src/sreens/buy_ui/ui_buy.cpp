/*
 * Lays out the buying page once, then updates it in place through setInputs. The constructor makes
 * the carousel, the bids button, the heading and an empty box for the tiles, and ends with the
 * first setInputs. That method shows or hides the sections and has rebuildTiles refill the box
 * only when needed. Click handlers look up their callback in inputs_ at the moment of the click,
 * so new callbacks take effect even when the tiles are kept.
 */
#include "app_ui/src/sreens/buy_ui/ui_buy.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/buy_ui/advert_carousel.h"
#include "app_ui/src/sreens/buy_ui/distributor_initials.h"
#include "app_ui/src/sreens/buy_ui/floating_cart.h"
#include "app_ui/src/sreens/buy_ui/image_gallery.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

QStringList adsPic() {
  // The paths bring their own leading slash, so a configured host that ends in one would give a
  // double slash.
  const QString host = AppConfig::instance().advertContentHost;
  return {host + QStringLiteral("/assets/1.png"), host + QStringLiteral("/assets/2.png"),
          host + QStringLiteral("/assets/4.png")};
}

namespace {
constexpr int kBuySide = 16;

// A list row that is one button: a leading square, a title and a subtitle.
QPushButton* distributorRowButton(const QString& name, QWidget* leading, const QString& title, const QString& subtitle,
                       QWidget* parent) {
  auto* row = new QPushButton(parent);
  row->setObjectName(name);
  row->setCursor(Qt::PointingHandCursor);
  row->setFlat(true);
  // A push button takes its size hint from its own text and icon, not from a layout placed inside
  // it, and this one has neither. The height must therefore be given: the 50 pixel square plus
  // margins of 8 above and below need 66.
  row->setMinimumHeight(70);
  row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; border-radius: 8px; }"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(8, 8, 8, 8);
  line->setSpacing(16);
  leading->setParent(row);
  line->addWidget(leading);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLabel = new QLabel(title, row);
  titleLabel->setObjectName(QStringLiteral("TileTitle"));
  // Plain text shows a business name as it is written; by default a label would render text that
  // looks like HTML as markup.
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setStyleSheet(QStringLiteral("font-size: 16px;"));
  auto* subtitleLabel = new QLabel(subtitle, row);
  subtitleLabel->setObjectName(QStringLiteral("TileSubtitle"));
  subtitleLabel->setTextFormat(Qt::PlainText);
  setStyleProperty(subtitleLabel, StyleSelectors::textRole, QStringLiteral("grey"));
  texts->addWidget(titleLabel);
  texts->addWidget(subtitleLabel);
  line->addLayout(texts, 1);
  // Lets clicks on the square and the labels fall through to the button beneath them. This has to
  // come last, since it reaches only the children that exist by now.
  for (QWidget* child : row->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  return row;
}

QLabel* distributorInitialsSquare(const QString& initials) {
  // Created without a parent; distributorRowButton takes it over.
  auto* square = new QLabel(initials);
  square->setObjectName(QStringLiteral("DistributorInitials"));
  square->setFixedSize(50, 50);
  square->setAlignment(Qt::AlignCenter);
  square->setStyleSheet(QStringLiteral("background: #9E9E9E; color: white; border-radius: 8px; "
                                       "font-weight: bold; font-size: 16px;"));
  return square;
}
}  // namespace

UIBuy::UIBuy(UIBuyInputs inputs, QWidget* cartButton, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIBuy"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("BuyScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("BuyContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, kBuySide, 0, kBuySide + 64);  // room for the floating cart button
  column->setSpacing(0);

  const QStringList pictures = adsPic();
  // The list is copied into the callback, which is called after this constructor has returned. The
  // gallery gets the same addresses as the carousel, so it can find the tapped one among them.
  carousel_ = new AdvertCarousel(pictures, [this, pictures](const QString& url) { ImageGallery::show(this, pictures, url); },
                                 content);
  column->addWidget(carousel_);
  column->addSpacing(25);

  myBids_ = new QPushButton(QStringLiteral("My Bids"), content);
  myBids_->setObjectName(QStringLiteral("MyBidsEntry"));
  myBids_->setCursor(Qt::PointingHandCursor);
  setStyleProperty(myBids_, StyleSelectors::textButton, true);
  connect(myBids_, &QPushButton::clicked, this, [this] { if (inputs_.onMyBids) inputs_.onMyBids(); });
  auto* bidsRow = new QHBoxLayout;
  bidsRow->setContentsMargins(kBuySide, 0, kBuySide, 8);
  bidsRow->addWidget(myBids_);
  bidsRow->addStretch(1);
  column->addLayout(bidsRow);

  heading_ = new QLabel(QStringLiteral("Buy from our distributors"), content);
  heading_->setObjectName(QStringLiteral("DistributorsHeading"));
  heading_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
  heading_->setContentsMargins(kBuySide, 0, kBuySide, 8);
  column->addWidget(heading_);

  tiles_ = new QWidget(content);
  tiles_->setObjectName(QStringLiteral("DistributorTiles"));
  tileColumn_ = new QVBoxLayout(tiles_);
  // Each tile adds an inner margin of 8, so 16 - 8 here puts its square 16 from the edge, in line
  // with the heading.
  tileColumn_->setContentsMargins(kBuySide - 8, 0, kBuySide - 8, 0);
  tileColumn_->setSpacing(2);
  column->addWidget(tiles_);
  column->addStretch(1);

  scroll->setWidget(content);
  outer->addWidget(scroll);
  floatCartButton(this, cartButton);
  // Has to stay last: it uses the button, the heading and the tile layout made above.
  setInputs(std::move(inputs));
}

QPushButton* UIBuy::tile(qint64 id) const {
  return tiles_->findChild<QPushButton*>(QStringLiteral("DistributorTile_%1").arg(id));
}

namespace {
// Compares just the fields that tiles are made from, in order, so a reordered or longer list
// counts as different. A field newly shown on a tile must be added here, or its changes would not
// appear.
bool sameTiles(const QList<Distributor>& a, const QList<Distributor>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Distributor& x, const Distributor& y) {
    return x.id == y.id && x.businessName == y.businessName && x.businessAddress == y.businessAddress;
  });
}
}  // namespace

void UIBuy::setInputs(UIBuyInputs inputs) {
  // A cart change notifies the page too; the tiles are only made again when they would differ.
  const bool rebuild = !built_ || inputs.showDistributors != inputs_.showDistributors ||
                       !sameTiles(inputs.distributors, inputs_.distributors);
  // The comparison above needs the old inputs, and rebuildTiles below reads the new ones, so the
  // assignment belongs between the two.
  inputs_ = std::move(inputs);
  myBids_->setVisible(inputs_.showBids);
  heading_->setVisible(inputs_.showDistributors);
  tiles_->setVisible(inputs_.showDistributors);
  if (rebuild) rebuildTiles();
  built_ = true;
}

// Distributors are a handful of businesses, not a catalogue: one button each is fine.
void UIBuy::rebuildTiles() {
  while (QLayoutItem* item = tileColumn_->takeAt(0)) {
    // Possibly the tile being tapped: it goes once its click is over.
    if (QWidget* old = item->widget()) {
      // Leaving the parent at once takes the old tile off the page and out of reach of tile(),
      // which could otherwise find it instead of its replacement with the same name until the
      // deferred deletion happens.
      old->setParent(nullptr);
      old->deleteLater();
    }
    // takeAt hands over the layout item, and deleting that does not delete the widget it held.
    delete item;
  }
  // Checked after the clearing, so that losing the right to see the list also removes the tiles
  // already there.
  if (!inputs_.showDistributors) return;
  for (const Distributor& distributor : inputs_.distributors) {
    QPushButton* row =
        distributorRowButton(QStringLiteral("DistributorTile_%1").arg(distributor.id), distributorInitialsSquare(distributorInitials(distributor.businessName)),
                  distributor.businessName, distributor.businessAddress.value_or(QString()), tiles_);
    // The handler keeps a copy of the id, because `distributor` refers into inputs_, which the
    // next setInputs replaces.
    const qint64 id = distributor.id;
    connect(row, &QPushButton::clicked, this, [this, id] { if (inputs_.onTapDistributor) inputs_.onTapDistributor(id); });
    tileColumn_->addWidget(row);
  }
}
