/*
 * Paints a row of navigation buttons and reports the page of the one clicked. setDestinations
 * builds the items and setLocation stores the current location; both end in refreshSelection, so
 * they may be called in either order. A click only hands the page to the callback, and the
 * highlight moves once the owner calls setLocation.
 */
#include "app_ui/src/sreens/root_ui/bottom_navigation_bar.h"

#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kIconSize = 22;
constexpr QSize kIndicator(56, 30);
}  // namespace

NavigationBarItem::NavigationBarItem(RootDestination destination, QWidget* parent)
    : QAbstractButton(parent), destination_(std::move(destination)) {
  setObjectName(QStringLiteral("navigation_") + destination_.name);
  setText(destination_.name);
  setToolTip(destination_.name);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  QFont label = font();
  label.setPixelSize(12);
  label.setWeight(QFont::Medium);
  setFont(label);
  // Colours are read while painting, so a theme change needs no more than a repaint.
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, qOverload<>(&QWidget::update));
}

void NavigationBarItem::setSelected(bool selected) {
  // refreshSelection calls this for every item, so unchanged ones leave here without a repaint.
  if (selected_ == selected) return;
  selected_ = selected;
  setProperty("selected", selected);
  update();
}

QSize NavigationBarItem::sizeHint() const { return QSize(kIndicator.width() + 8, BottomNavigationBar::barHeight); }

// Items may shrink to 32 px, half the hinted 64, to fit a narrow bar; the label is then elided to
// 28 px.
QSize NavigationBarItem::minimumSizeHint() const { return QSize(32, BottomNavigationBar::barHeight); }

void NavigationBarItem::paintEvent(QPaintEvent*) {
  const ColorScheme& colors = ThemeSwitcher::instance().current().colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Centred across and 10 px from the top. In an item 80 px wide the pill covers x 12 to 68 and y
  // 10 to 40, and the label starts at y 44.
  const QRectF pill(QPointF((width() - kIndicator.width()) / 2.0, 10), QSizeF(kIndicator));
  if (selected_) {
    QColor indicator = colors.navigationIndicator;
    indicator.setAlphaF(colors.dark ? 0.35f : 0.16f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(indicator);
    // A radius of half the height makes the ends full half circles.
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  }
  if (hasFocus()) {
    painter.setPen(QPen(colors.dark ? colors.secondary : colors.primary, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(pill.adjusted(-1, -1, 1, 1), pill.height() / 2, pill.height() / 2);
  }
  const QColor foreground =
      selected_ ? (colors.dark ? colors.secondary : colors.navigationIndicator) : colors.onSurface;
  const DestinationIcon& icon = selected_ ? destination_.activeIcon : destination_.icon;
  painter.drawPixmap(QPointF(pill.center().x() - kIconSize / 2.0, pill.center().y() - kIconSize / 2.0),
                     icon.pixmap(foreground, kIconSize));
  painter.setPen(foreground);
  painter.setFont(font());
  const QRect label(2, int(pill.bottom()) + 4, width() - 4, fontMetrics().height());
  painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   fontMetrics().elidedText(destination_.name, Qt::ElideRight, label.width()));
}

BottomNavigationBar::BottomNavigationBar(std::function<void(const QString& page)> onDestination, QWidget* parent)
    : QWidget(parent), onDestination_(std::move(onDestination)), layout_(new QHBoxLayout(this)) {
  setObjectName(QLatin1String(StyleSelectors::navigationBar));
  setAttribute(Qt::WA_StyledBackground);
  setFixedHeight(barHeight);
  layout_->setContentsMargins(4, 0, 4, 0);
  layout_->setSpacing(0);
}

void BottomNavigationBar::setDestinations(const std::vector<RootDestination>& destinations) {
  // With both end iterators given, lists of different length are unequal too. Only name and page
  // count, in order, so an unchanged menu keeps its items and their focus.
  const bool same = std::equal(destinations.begin(), destinations.end(), items_.begin(), items_.end(),
                               [](const RootDestination& d, const NavigationBarItem* item) {
                                 return d.name == item->destination().name && d.page == item->destination().page;
                               });
  if (same) return;
  // Deletion waits for the event loop, because this may run inside a click of one of these items,
  // and a button must not be destroyed while it is still emitting.
  for (NavigationBarItem* item : items_) item->deleteLater();
  items_.clear();
  for (const RootDestination& destination : destinations) {
    auto* item = new NavigationBarItem(destination, this);
    // The page is copied into the lambda, so the click doesn't depend on the caller's vector.
    connect(item, &QAbstractButton::clicked, this, [this, page = destination.page] {
      if (onDestination_) onDestination_(page);
    });
    layout_->addWidget(item);
    items_.push_back(item);
  }
  // New items start unselected, so the stored location is applied to them here.
  refreshSelection();
}

void BottomNavigationBar::setLocation(const QString& location) {
  location_ = location;
  refreshSelection();
}

void BottomNavigationBar::refreshSelection() {
  for (NavigationBarItem* item : items_) item->setSelected(selectsDestination(item->destination().page, location_));
}
