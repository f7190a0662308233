/*
 * Paints the three dashboard figures as gradient cards and lays them out in as many columns as the
 * width allows. SummaryCards builds its cards once, with colours and picture fixed by position,
 * and setFigures() later changes just their texts. It places the cards by hand instead of through
 * a layout: perRow() gives the column count, on which both heightForWidth() and resizeEvent()
 * rely, so the announced height and the real placement agree.
 */
#include "app_ui/src/sreens/dashboard_ui/summary_cards.h"

#include "app_ui/gen/assets_gen.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kGap = 16;
constexpr int kCardHeight = 110;

struct CardLook {
  QRgb from;
  QRgb to;
  const AssetGenImage* picture;
};

// The entry's index ties a look to a figure: card i takes look i here and figure i in
// setFigures(). The pictures are held as addresses, and pixmap() is called when SummaryCards is
// constructed.
const std::array<CardLook, 3> kLooks{{
    {0xFF623E85, 0xFF9A6FC4, &Assets::images::dashboardBlob1},
    {0xFF1391A8, 0xFF1EC0D9, &Assets::images::dashboardBlob2},
    {0xFFD9546B, 0xFFF08A5D, &Assets::images::dashboardBlob3},
}};

}  // namespace

SummaryCard::SummaryCard(QColor from, QColor to, QPixmap picture, QWidget* parent)
    : QWidget(parent), from_(from), to_(to), picture_(std::move(picture)) {
  setObjectName(QStringLiteral("SummaryCard"));
  setMinimumWidth(leastWidth);
  setFixedHeight(kCardHeight);
  auto* column = new QVBoxLayout(this);
  // The layout covers the whole widget, but the painted card is smaller by pictureOverhang at the
  // top and right. Adding it to those margins keeps 18 pixels of padding inside the visible card.
  column->setContentsMargins(18, pictureOverhang + 18, 18 + pictureOverhang, 14);
  column->setSpacing(6);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("SummaryCardTitle"));
  QFont titleFont = title_->font();
  titleFont.setPixelSize(12);
  titleFont.setWeight(QFont::Light);
  title_->setFont(titleFont);
  title_->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 220)"));
  value_ = new QLabel(this);
  value_->setObjectName(QStringLiteral("SummaryCardValue"));
  QFont valueFont = value_->font();
  valueFont.setPixelSize(24);
  value_->setFont(valueFont);
  value_->setStyleSheet(QStringLiteral("color: #ffffff"));
  column->addWidget(title_);
  column->addWidget(value_);
  column->addStretch(1);
}

void SummaryCard::setFigure(const DashboardFigure& figure) {
  title_->setText(figure.title.toUpper());
  value_->setText(figure.value);
}

QString SummaryCard::title() const { return title_->text(); }
QString SummaryCard::value() const { return value_->text(); }
QSize SummaryCard::sizeHint() const { return {220, kCardHeight}; }

void SummaryCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The card leaves room above and to the right for the picture to reach beyond its corner.
  const QRectF card = QRectF(rect()).adjusted(0, pictureOverhang, -pictureOverhang, 0);
  QLinearGradient gradient(card.topLeft(), card.bottomRight());
  gradient.setColorAt(0, from_);
  gradient.setColorAt(1, to_);
  QPainterPath shape;
  shape.addRoundedRect(card, 14, 14);
  painter.fillPath(shape, gradient);
  if (picture_.isNull()) return;
  // The huge width bound leaves the height as the limit, so a picture of 200 x 100 becomes 100 x
  // 50. It is then aligned to the widget's top right corner, which lies 10 pixels beyond the
  // card's.
  const QSizeF size = QSizeF(picture_.size()).scaled(QSizeF(1e6, pictureHeight), Qt::KeepAspectRatio);
  painter.drawPixmap(QRectF(QPointF(width() - size.width(), 0), size), picture_, QRectF(picture_.rect()));
}

SummaryCards::SummaryCards(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SummaryCards"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  for (std::size_t i = 0; i < cards_.size(); ++i)
    cards_[i] = new SummaryCard(QColor::fromRgba(kLooks[i].from), QColor::fromRgba(kLooks[i].to),
                                kLooks[i].picture->pixmap(), this);
}

void SummaryCards::setFigures(const std::array<DashboardFigure, 3>& figures) {
  for (std::size_t i = 0; i < figures.size(); ++i) cards_[i]->setFigure(figures[i]);
}

int SummaryCards::perRow(int width) const {
  // n cards need n * 170 + (n - 1) * 16 pixels; adding one gap to the width turns this into a
  // plain division. Three columns start at 542: (542 + 16) / 186 = 3, while 541 gives 2. The clamp
  // keeps one column on a very narrow widget, so callers can divide by the result.
  const int fit = (width + kGap) / (SummaryCard::leastWidth + kGap);
  return std::clamp(fit, 1, int(cards_.size()));
}

int SummaryCards::heightForWidth(int width) const {
  const int columns = perRow(width);
  // Rounds up: 3 cards in 2 columns give (3 + 1) / 2 = 2 rows, hence 2 * 110 + 16 = 236 pixels.
  const int rows = (int(cards_.size()) + columns - 1) / columns;
  return rows * kCardHeight + (rows - 1) * kGap;
}

QSize SummaryCards::sizeHint() const { return {3 * 220 + 2 * kGap, kCardHeight}; }

void SummaryCards::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int columns = perRow(width());
  const int cardWidth = (width() - (columns - 1) * kGap) / columns;
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    const int row = int(i) / columns, column = int(i) % columns;
    cards_[i]->setGeometry(column * (cardWidth + kGap), row * (kCardHeight + kGap), cardWidth, kCardHeight);
  }
  const int wanted = heightForWidth(width());
  // Changing the height brings another resize event. The wanted height depends on the width alone,
  // so the next pass finds it already met and stops.
  if (height() != wanted) setFixedHeight(wanted);
}
