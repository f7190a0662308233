/*
 * Shows one network picture that can be zoomed, dragged and swiped. The constructor starts the
 * load; progress switches between a spinner and a ring until showPicture() hides both. What is
 * drawn follows from zoom_, never below 1, and pan_, the offset of the picture's centre from the
 * centre of area(). pictureRect() turns these into a rectangle, and clampPan() has to follow each
 * change that could leave the pan out of range. At zoom 1 a sideways drag is a swipe; above it, a
 * drag pans.
 */
#include "app_ui/src/sreens/buy_ui/gallery_picture.h"

#include "app_ui/src/shared/image_display/network_image_cache.h"
#include "app_ui/src/sreens/dashboard_ui/activity_indicator.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_switcher.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kGalleryIndicatorSize = 40;
constexpr int kGallerySwipeDistance = 60;
}  // namespace

// The share of a download received, as a filling circle.
class FractionRing : public QWidget {
 public:
  explicit FractionRing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GalleryProgress"));
    setFixedSize(kGalleryIndicatorSize, kGalleryIndicatorSize);
  }
  double fraction() const { return fraction_; }
  void setFraction(double fraction) {
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = 4;
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.15);
    painter.setPen(QPen(track, stroke));
    painter.drawEllipse(box);
    painter.setPen(QPen(QColor::fromRgba(isDarkMode() ? AppColors::accent : AppColors::brand), stroke, Qt::SolidLine,
                        Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at 90 *
    // 16 puts the start at the top and the minus sign fills clockwise: a fraction of 0.25 spans
    // -1440.
    painter.drawArc(box, 90 * 16, -int(std::lround(fraction_ * 360 * 16)));
  }

 private:
  double fraction_ = 0.0;
};

GalleryPicture::GalleryPicture(const QUrl& url, QWidget* parent)
    : QWidget(parent), url_(url), spinner_(new ActivityIndicator(kGalleryIndicatorSize, this)), ring_(new FractionRing(this)) {
  setObjectName(QStringLiteral("GalleryPicture"));
  ring_->hide();
  // The callbacks use the spinner and the ring, so loading starts once both exist.
  NetworkImageCache::instance().load(
      url, this, [this](const QPixmap& picture) { showPicture(picture); },
      [this](qint64 received, qint64 total) { showProgress(received, total); });
}

// Reports are ignored once the picture is loaded, so a late one cannot bring an indicator back.
// Without a positive total the share is unknown and the spinner stays; 250 of 1000 shows the ring
// at 0.25.
void GalleryPicture::showProgress(qint64 received, qint64 total) {
  if (isLoaded()) return;
  const bool known = total > 0;
  spinner_->setVisible(!known);
  ring_->setVisible(known);
  if (known) ring_->setFraction(double(received) / double(total));
}

void GalleryPicture::showPicture(const QPixmap& picture) {
  spinner_->hide();
  ring_->hide();
  picture_ = picture;
  resetZoom();
}

QRectF GalleryPicture::area() const { return QRectF(rect()).adjusted(0, kTopMargin, 0, 0); }

QRectF GalleryPicture::pictureRect() const {
  if (picture_.isNull()) return {};
  const QRectF box = area();
  QSizeF fitted = QSizeF(picture_.deviceIndependentSize()).scaled(box.size(), Qt::KeepAspectRatio);
  // A small picture is not blown up at rest.
  if (fitted.width() > picture_.deviceIndependentSize().width()) fitted = picture_.deviceIndependentSize();
  const QSizeF shown = fitted * zoom_;
  const QPointF centre = box.center() + pan_;
  return QRectF(centre.x() - shown.width() / 2, centre.y() - shown.height() / 2, shown.width(), shown.height());
}

// Lets the picture move only as far as it overhangs the area: 800 wide in 400 gives 200 either
// way, so no gap opens at an edge. Where it fits, the spare is 0 and it stays centred.
void GalleryPicture::clampPan() {
  const QRectF box = area();
  const QRectF shown = pictureRect();
  const double spareX = std::max(0.0, (shown.width() - box.width()) / 2);
  const double spareY = std::max(0.0, (shown.height() - box.height()) / 2);
  pan_.setX(std::clamp(pan_.x(), -spareX, spareX));
  pan_.setY(std::clamp(pan_.y(), -spareY, spareY));
}

void GalleryPicture::zoomBy(double factor, QPointF anchor) {
  if (picture_.isNull()) return;
  const double next = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
  // The clamped ratio is used, not `factor`, so the pan stays right when the zoom hits a limit.
  const double applied = next / zoom_;
  // Keep the point under the anchor where it is.
  const QPointF centre = area().center() + pan_;
  // Along one axis, with the area's centre at 200, no pan, the anchor at 300 and the zoom
  // doubling, the pan becomes 100 - 100 * 2 = -100. The point that was 100 right of the centre is
  // now 200 right of 100, still at 300.
  pan_ = anchor - area().center() - (anchor - centre) * applied;
  // Set before clampPan(), which measures the picture at the new zoom.
  zoom_ = next;
  clampPan();
  update();
}

void GalleryPicture::resetZoom() {
  zoom_ = 1.0;
  pan_ = {};
  update();
}

void GalleryPicture::placeIndicators() {
  const QPoint centre = area().center().toPoint();
  spinner_->move(centre - QPoint(kGalleryIndicatorSize / 2, kGalleryIndicatorSize / 2));
  ring_->move(centre - QPoint(kGalleryIndicatorSize / 2, kGalleryIndicatorSize / 2));
}

void GalleryPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeIndicators();
  // A new size changes how far the picture overhangs, so the old pan may be out of range.
  clampPan();
}

void GalleryPicture::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(rect());
  painter.drawPixmap(pictureRect(), picture_, QRectF(picture_.rect()));
}

void GalleryPicture::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch is 120, so each one zooms by 1.2 and two by 1.44; finer devices give
  // fractions of a step.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) zoomBy(std::pow(1.2, steps), event->position());
  event->accept();
}

void GalleryPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  if (zoom_ > 1.0) resetZoom();
  else zoomBy(2.5, event->position());
}

void GalleryPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  pressAt_ = event->position();
  pressPan_ = pan_;
}

void GalleryPicture::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || zoom_ <= 1.0) return QWidget::mouseMoveEvent(event);
  // Measured from the press rather than from the last move, so clamping at an edge does not build
  // up an error during the drag.
  pan_ = pressPan_ + (event->position() - pressAt_);
  clampPan();
  update();
}

void GalleryPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  const double moved = event->position().x() - pressAt_.x();
  // Only the horizontal distance counts. Moving 60 or more to the left emits 1 and to the right
  // -1; 59 does nothing.
  if (zoom_ <= 1.0 && std::abs(moved) >= kGallerySwipeDistance) emit swiped(moved < 0 ? 1 : -1);
}
