/*
 * Draws either a pixmap or an SVG, centred and fitted into the widget; setting one drops the
 * other. The setters store the source, then ask for a new layout and a repaint, and the paint step
 * works out the target rectangle from the natural size and the fit mode. For pixmaps it also keeps
 * a copy scaled to device pixels.
 */
#include "app_ui/src/shared/image_display/picture_view.h"

#include <QPainter>
#include <QSvgRenderer>

PictureView::PictureView(QWidget* parent, Qt::AspectRatioMode fit) : QWidget(parent), fit_(fit) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

PictureView::~PictureView() = default;

void PictureView::setPixmap(const QPixmap& pixmap) {
  svg_.reset();
  pixmap_ = pixmap;
  // The paint step compares only sizes, so a stale copy of the same size would go on showing the
  // old picture.
  scaled_ = QPixmap();
  updateGeometry();
  update();
}

void PictureView::setSvg(const QString& path) {
  pixmap_ = QPixmap();
  svg_ = std::make_unique<QSvgRenderer>(path);
  // A file that does not parse leaves the view empty, and hasPicture() then returns false.
  if (!svg_->isValid()) svg_.reset();
  updateGeometry();
  update();
}

void PictureView::setFit(Qt::AspectRatioMode fit) {
  fit_ = fit;
  update();
}

void PictureView::clear() {
  svg_.reset();
  pixmap_ = QPixmap();
  scaled_ = QPixmap();
  updateGeometry();
  update();
}

bool PictureView::hasPicture() const { return svg_ || !pixmap_.isNull(); }

QSize PictureView::naturalSize() const {
  if (svg_) return svg_->defaultSize();
  return (pixmap_.deviceIndependentSize()).toSize();
}

QSize PictureView::sizeHint() const { return hasPicture() ? naturalSize() : QSize(0, 0); }

int PictureView::heightForWidth(int width) const {
  const QSize natural = naturalSize();
  if (natural.isEmpty()) return 0;
  // Keeps the proportions: a 1080×1350 picture given a width of 400 asks for a height of 500.
  return width * natural.height() / natural.width();
}

QRectF PictureView::targetRect() const {
  const QSizeF natural = naturalSize();
  if (natural.isEmpty()) return {};
  // When expanding, the result can exceed the widget: 200×100 in a 400×400 view becomes 800×400 at
  // x = -200, and the clip in paintEvent() crops the sides.
  const QSizeF scaled = natural.scaled(QSizeF(size()), fit_);
  return QRectF(QPointF((width() - scaled.width()) / 2.0, (height() - scaled.height()) / 2.0), scaled);
}

void PictureView::paintEvent(QPaintEvent*) {
  if (!hasPicture()) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.setClipRect(rect());
  const QRectF target = targetRect();
  if (svg_) {
    svg_->render(&painter, target);
  } else {
    // Scaling a large picture on every paint is slow; keep the last scaled copy.
    const QSize device = (target.size() * devicePixelRatioF()).toSize();
    if (scaled_.size() != device) {
      // The target already has the proportions the fit mode asks for, so the pixmap is simply
      // stretched to it.
      scaled_ = pixmap_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      scaled_.setDevicePixelRatio(devicePixelRatioF());
    }
    painter.drawPixmap(target.topLeft(), scaled_);
  }
}
