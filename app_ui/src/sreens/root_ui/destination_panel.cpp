/*
 * Draws a column of card-like buttons, one for each destination, in a panel whose width follows
 * the window. setDestinations builds the cards, setLocation marks the ones that match the current
 * location, and fitWindowWidth sets the width and whether icons show. The panel keeps the last
 * location and icon choice, so cards built later start out in the same state. A click only passes
 * the page to the callback; the mark moves with the next setLocation.
 */
#include "app_ui/src/sreens/root_ui/destination_panel.h"

#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarginX = 16;
constexpr int kMarginY = 4;
constexpr int kTileHeight = 56;
constexpr int kCardIconSize = 24;
constexpr qreal kCardRadius = 12;

QColor cardBackground(bool dark) { return QColor::fromRgba(dark ? 0xFF212121 : 0xFFFAFAFA); }

QColor selectedColor(bool dark) { return QColor::fromRgba(dark ? AppColors::accent : AppColors::brand); }

// A soft shadow under a raised card (elevation 4): a few widening, fading outlines.
void paintElevation(QPainter& painter, const QRectF& card) {
  painter.setPen(Qt::NoPen);
  // The widest outline comes first. Step 4 has alpha 6 and reaches 2 px past the sides and 3.6 px
  // below, while step 1 has alpha 12 and reaches 0.5 px. The layers add up, so the shadow is
  // darkest next to the card and falls mostly downwards.
  for (int step = 4; step >= 1; --step) {
    QColor shade(0, 0, 0, 14 - step * 2);
    painter.setBrush(shade);
    painter.drawRoundedRect(card.adjusted(-step * 0.5, step * 0.2, step * 0.5, step * 0.9), kCardRadius + step * 0.5,
                            kCardRadius + step * 0.5);
  }
}

}  // namespace

DestinationCard::DestinationCard(RootDestination destination, QWidget* parent)
    : QAbstractButton(parent), destination_(std::move(destination)) {
  setObjectName(QStringLiteral("destination_") + destination_.name);
  setText(destination_.name);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont title = font();
  title.setPixelSize(16);
  setFont(title);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, qOverload<>(&QWidget::update));
}

void DestinationCard::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  setProperty("selected", selected);
  update();
}

void DestinationCard::setShowIcon(bool show) {
  if (showIcon_ == show) return;
  showIcon_ = show;
  update();
}

// The margins belong to the widget, which is why the panel's layout needs no spacing. The height
// is 56 + 2 * 4 = 64, and a click in the margin counts as one on the card.
QSize DestinationCard::sizeHint() const { return QSize(2 * kMarginX + 120, kTileHeight + 2 * kMarginY); }

QSize DestinationCard::minimumSizeHint() const { return QSize(2 * kMarginX, kTileHeight + 2 * kMarginY); }

void DestinationCard::enterEvent(QEnterEvent* event) {
  // Kept for paintEvent, which tints the card while the pointer is over it.
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void DestinationCard::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void DestinationCard::paintEvent(QPaintEvent*) {
  const ThemeData& theme = ThemeSwitcher::instance().current();
  const bool dark = theme.isDark();
  const QRectF card = QRectF(rect()).adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The shadow has to be painted before the clip is set, as it lies mostly outside the card and
  // would be cut away.
  if (selected_) paintElevation(painter, card);

  QPainterPath shape;
  shape.addRoundedRect(card, kCardRadius, kCardRadius);
  painter.setClipPath(shape);  // the content is clipped to the card
  painter.fillPath(shape, cardBackground(dark));
  if (hovered_ || isDown()) {
    QColor wash = theme.colors.onSurface;
    // A press tints twice as strongly as hovering, so it still shows under the pointer.
    wash.setAlphaF(isDown() ? 0.10f : 0.05f);
    painter.fillPath(shape, wash);
  }
  if (hasFocus()) {
    painter.setPen(QPen(selectedColor(dark), 1.5));
    painter.drawPath(shape);
  }

  const QColor foreground = selected_ ? selectedColor(dark) : theme.colors.onSurface;
  qreal textLeft = card.left() + 16;
  if (showIcon_) {
    const DestinationIcon& icon = selected_ ? destination_.activeIcon : destination_.icon;
    const QRectF iconBox(card.left() + 16, card.center().y() - kCardIconSize / 2.0, kCardIconSize, kCardIconSize);
    painter.drawPixmap(iconBox.topLeft(), icon.pixmap(foreground, kCardIconSize));
    // With an icon the text starts 16 + 24 + 16 = 56 px into the card, without one at 16.
    textLeft = iconBox.right() + 16;
  }
  painter.setPen(foreground);
  painter.setFont(font());
  // In a card 200 px wide with an icon the text gets 200 - 16 - 56 = 128 px. The lower bound of 0
  // keeps the width from turning negative in a very narrow card.
  const QRectF textBox(textLeft, card.top(), std::max<qreal>(0, card.right() - 16 - textLeft), card.height());
  const QString title = fontMetrics().elidedText(destination_.name, Qt::ElideRight, int(textBox.width()));
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
}

DestinationPanel::DestinationPanel(std::function<void(const QString& page)> onDestination, QWidget* parent)
    : QWidget(parent), onDestination_(std::move(onDestination)), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("DestinationPanel"));
  layout_->setContentsMargins(0, 24, 0, 0);
  layout_->setSpacing(0);
  // The stretch takes up the free height below the cards and so holds them at the top; it must
  // stay the last item in the layout.
  layout_->addStretch(1);
}

// The panel grows with the window until it reaches maxWidth and then stays at that width.
double DestinationPanel::widthFor(double windowWidth) { return std::min(windowWidth * widthShare, maxWidth); }

void DestinationPanel::setDestinations(const std::vector<RootDestination>& destinations) {
  // Lists of different length are unequal as well. An unchanged menu returns early, so its cards
  // keep their focus and hover state.
  const bool same = std::equal(destinations.begin(), destinations.end(), cards_.begin(), cards_.end(),
                               [](const RootDestination& d, const DestinationCard* c) {
                                 return d.name == c->destination().name && d.page == c->destination().page;
                               });
  if (same) return;
  // A card's own click may have led here, so it is deleted later from the event loop and not while
  // it is still emitting.
  for (DestinationCard* card : cards_) card->deleteLater();
  cards_.clear();
  for (const RootDestination& destination : destinations) {
    auto* card = new DestinationCard(destination, this);
    card->setShowIcon(showIcons_);
    connect(card, &QAbstractButton::clicked, this, [this, page = destination.page] {
      if (onDestination_) onDestination_(page);
    });
    // The last index belongs to the stretch, so each card goes in just before it and the cards
    // keep the order of the destinations.
    layout_->insertWidget(layout_->count() - 1, card);
    cards_.push_back(card);
  }
  refreshSelection();
}

void DestinationPanel::setLocation(const QString& location) {
  location_ = location;
  refreshSelection();
}

void DestinationPanel::fitWindowWidth(double windowWidth) {
  const double width = widthFor(windowWidth);
  // The widget needs whole pixels, and a negative window width ends as 0.
  setFixedWidth(std::max(0, int(std::lround(width))));
  // The unrounded width is compared, and a panel exactly iconsAbove wide shows no icons. The
  // result is stored for cards that setDestinations creates later.
  showIcons_ = width > iconsAbove;
  for (DestinationCard* card : cards_) card->setShowIcon(showIcons_);
}

void DestinationPanel::refreshSelection() {
  // Each card is judged by itself against the stored location, and setSelected repaints only those
  // whose state changes.
  for (DestinationCard* card : cards_) card->setSelected(selectsDestination(card->destination().page, location_));
}
