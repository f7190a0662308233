/*
 * Shows three pages side by side on a strip wider than the viewport, which the user drags with
 * QScroller. The constructor builds the labels once and setFigures only replaces their texts, so
 * the scroll position is kept. Page sizes, strip width and snap points all derive from the
 * viewport's width and are therefore set in resizeEvent. A separate overlay paints the faded
 * edges.
 */
#include "app_ui/src/sreens/dashboard_ui/figures_carousel.h"

#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>

namespace {

// Paints the page background over both edges, fading to nothing towards the middle.
class EdgeFade : public QWidget {
 public:
  explicit EdgeFade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor solid = palette().color(QPalette::Window);
    // The same colour at alpha 0, so only the opacity changes across the band.
    QColor clear = solid;
    clear.setAlpha(0);
    // At a width of 400 each band covers 48 px.
    const qreal edge = width() * 0.12;
    QLinearGradient left(0, 0, edge, 0);
    left.setColorAt(0, solid);
    left.setColorAt(1, clear);
    painter.fillRect(QRectF(0, 0, edge, height()), left);
    QLinearGradient right(width() - edge, 0, width(), 0);
    right.setColorAt(0, clear);
    right.setColorAt(1, solid);
    painter.fillRect(QRectF(width() - edge, 0, edge, height()), right);
  }
};

}  // namespace

FiguresCarousel::FiguresCarousel(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("FiguresCarousel"));
  setFixedHeight(carouselHeight);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area must leave the strip's size alone, because resizeEvent makes it wider than the
  // viewport.
  setWidgetResizable(false);
  viewport()->setAutoFillBackground(false);

  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    auto* page = new QWidget(strip);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(2);
    auto* title = new QLabel(page);
    title->setObjectName(QStringLiteral("FigureTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* value = new QLabel(page);
    value->setObjectName(QStringLiteral("FigureValue"));
    QFont valueFont = value->font();
    valueFont.setPixelSize(14);
    valueFont.setBold(true);
    value->setFont(valueFont);
    setStyleProperty(value, StyleSelectors::textRole, QStringLiteral("grey"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(value, 0, Qt::AlignHCenter);
    row->addWidget(page);
    titles_[i] = title;
    values_[i] = value;
    pages_[i] = page;
  }
  setWidget(strip);
  // The overlay is a child of the viewport and not of the strip, so it stays in place while the
  // pages move under it.
  fade_ = new EdgeFade(viewport());
  QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
}

void FiguresCarousel::setFigures(const std::array<DashboardFigure, 3>& figures) {
  for (std::size_t i = 0; i < figures.size(); ++i) {
    titles_[i]->setText(figures[i].title);
    values_[i]->setText(figures[i].value);
  }
}

std::array<DashboardFigure, 3> FiguresCarousel::figures() const {
  std::array<DashboardFigure, 3> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {titles_[i]->text(), values_[i]->text()};
  return out;
}

void FiguresCarousel::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // A viewport 400 wide gives pages of 220 and a strip of 660. The minimum of 1 keeps the page
  // size and the snap interval above zero.
  const int page = qMax(1, int(viewport()->width() * pageShare));
  for (QWidget* p : pages_) p->setFixedSize(page, carouselHeight);
  widget()->resize(page * int(pages_.size()), carouselHeight);
  // This is a copy, so the changed metric takes effect only once it is set back on the scroller.
  QScrollerProperties properties = QScroller::scroller(viewport())->scrollerProperties();
  properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                             QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
  QScroller::scroller(viewport())->setScrollerProperties(properties);
  // Snap points start at 0 and repeat at each page width, so they have to follow a change of
  // width.
  QScroller::scroller(viewport())->setSnapPositionsX(0, page);
  fade_->setGeometry(viewport()->rect());
  // Keeps the fade above the strip, which shares the same parent.
  fade_->raise();
}
