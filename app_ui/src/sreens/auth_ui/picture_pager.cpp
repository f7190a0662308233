/*
 * Shows a strip of pictures at the fractional position page_, which drags and animations both
 * change through setPage. A press stops any running animation and notes where the drag starts,
 * moves turn finger travel into pages, and the release picks a whole page and animates to it.
 * covers_ keeps one pixmap for each picture, filled on demand by coverPicture and emptied by a
 * resize. Decoding is done before movement starts, so that the frames in between only have to
 * draw.
 */
#include "app_ui/src/sreens/auth_ui/picture_pager.h"

#include "app_ui/src/shared/image_display/jpeg_cover.h"

#include <QBuffer>
#include <QDateTime>
#include <QEasingCurve>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// A quick flick turns the page even when the finger travelled less than half of it.
constexpr double kFlingPixelsPerSecond = 400.0;
constexpr int kSettleMs = 250;

// Reads the centre of the picture at `file` that covers `device` pixels, at that size: a JPEG
// through libjpeg, which shrinks while it decodes; anything else through Qt's reader, which decodes
// and scales only that part.
QPixmap decodeCover(const QString& file, QSize device) {
  if (device.isEmpty()) return {};
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = source.readAll();
  QImage cover = decodeJpegCover(bytes, device);
  if (cover.isNull()) {
    QBuffer read(&bytes);  // the bytes already read, not the file again
    QImageReader reader(&read, QFileInfo(file).suffix().toLatin1());
    const QSize full = reader.size();
    if (!full.isValid()) return {};
    // The largest rectangle of the widget's shape that fits in the picture. For a device of 400 x
    // 800 and a picture of 1000 x 1000 it is 500 x 1000, and the clip starts at x = 250.
    const QSize shown = device.scaled(full, Qt::KeepAspectRatio);
    reader.setClipRect(QRect((full.width() - shown.width()) / 2, (full.height() - shown.height()) / 2, shown.width(),
                             shown.height()));
    // The clip is in the picture's own pixels and is applied before this scaling. Both have the
    // same shape, up to rounding, so the picture is not distorted.
    reader.setScaledSize(device);
    cover = reader.read();
  }
  return QPixmap::fromImage(std::move(cover));
}

}  // namespace

PicturePager::PicturePager(QStringList pictures, QWidget* parent)
    : QWidget(parent), pictures_(std::move(pictures)), covers_(pictures_.size()) {
  setObjectName("PicturePager");
  // Holds because paintEvent fills the whole rectangle with black before it draws a picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
}

void PicturePager::setPage(double page) {
  // With three pictures 2.4 becomes 2.0; with none the range is just 0.
  const double clamped = std::clamp(page, 0.0, std::max(0, pageCount() - 1) * 1.0);
  // No repaint and no signal when nothing moved, as when a drag pushes on past the last page.
  if (clamped == page_) return;
  page_ = clamped;
  update();
  emit pageChanged(page_);
}

bool PicturePager::isAnimating() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }

void PicturePager::animateToPage(int page, int durationMs, const QEasingCurve& curve) {
  // Otherwise two animations would both drive setPage. Stopping one before its end does not emit
  // finished, so its old target is not applied.
  stopAnimation();
  decodeTheRest();
  const double target = std::clamp(page, 0, std::max(0, pageCount() - 1));
  if (target == page_) return;
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(page_);
  animation->setEndValue(target);
  animation->setDuration(durationMs);
  animation->setEasingCurve(curve);
  connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setPage(value.toDouble()); });
  // The last frame may be skipped on a busy loop; land exactly on the page.
  connect(animation, &QVariantAnimation::finished, this, [this, target] { setPage(target); });
  // DeleteWhenStopped deletes the animation once it ends, and the QPointer then turns null, which
  // isAnimating and stopAnimation test for.
  animation_ = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PicturePager::stopAnimation() {
  if (animation_) animation_->stop();
}

void PicturePager::resizeEvent(QResizeEvent* event) {
  // Covers of the old size are of no more use. The next paint decodes just what it shows.
  std::fill(covers_.begin(), covers_.end(), QPixmap());
  QWidget::resizeEvent(event);
}

int PicturePager::decodedCount() const {
  // In device pixels, as pixmap sizes are: 400 x 300 at a ratio of 1.5 is 600 x 450.
  const QSize device = size() * devicePixelRatioF();
  return static_cast<int>(std::count_if(covers_.begin(), covers_.end(), [&](const QPixmap& cover) {
    return !cover.isNull() && cover.size() == device;
  }));
}

const QPixmap& PicturePager::coverPicture(int index) {
  QPixmap& cover = covers_[index];
  const QSize device = size() * devicePixelRatioF();
  // Catches an empty cover as well as one made for another size or pixel ratio.
  if (cover.size() != device && !device.isEmpty()) {
    cover = decodeCover(pictures_[index], device);
    // Makes the pixmap draw at the widget's logical size instead of enlarged by the ratio.
    cover.setDevicePixelRatio(devicePixelRatioF());
  }
  return cover;
}

void PicturePager::decodeTheRest() {
  for (int index = 0; index < pageCount(); ++index) coverPicture(index);
}

void PicturePager::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const int first = static_cast<int>(std::floor(page_));
  for (int index = first; index <= first + 1 && index < pageCount(); ++index) {
    // At page 1.25 and width 400, picture 1 is at -100 and picture 2 at 300. On a whole page the
    // second one starts at the right edge and is skipped before it would be decoded.
    const double x = (index - page_) * width();
    if (index < 0 || x >= width()) continue;  // the next picture only once it slides in
    painter.drawPixmap(QPointF(x, 0), coverPicture(index));
  }
}

void PicturePager::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  stopAnimation();
  decodeTheRest();  // before the finger moves, so the drag itself stays smooth
  dragging_ = true;
  dragStartX_ = lastX_ = event->position().x();
  // Moves are measured from this start and not added up, so rounding cannot build up during a
  // drag.
  dragStartPage_ = page_;
  lastMoveMs_ = QDateTime::currentMSecsSinceEpoch();
  velocity_ = 0.0;
  setCursor(Qt::ClosedHandCursor);
}

void PicturePager::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || width() <= 0) return QWidget::mouseMoveEvent(event);
  const double x = event->position().x();
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // Two moves within the same millisecond would divide by zero, so the last speed is kept.
  if (now > lastMoveMs_) velocity_ = (x - lastX_) * 1000.0 / static_cast<double>(now - lastMoveMs_);
  lastX_ = x;
  lastMoveMs_ = now;
  // Dragging left raises the page: 100 pixels left from page 1 at width 400 gives 1.25.
  setPage(dragStartPage_ - (x - dragStartX_) / width());
}

void PicturePager::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
  // A finger resting before release is no fling.
  const bool fresh = QDateTime::currentMSecsSinceEpoch() - lastMoveMs_ < 100;
  int target = static_cast<int>(std::lround(page_));
  if (fresh && std::abs(velocity_) > kFlingPixelsPerSecond) {
    // Counted from where the drag began: from page 1 a flick left goes to 2 and a flick right to
    // 0. From 1.4, caught in mid-scroll, they go to 2 and 1.
    target = velocity_ < 0 ? static_cast<int>(std::floor(dragStartPage_)) + 1 : static_cast<int>(std::ceil(dragStartPage_)) - 1;
  }
  // The target may be -1 or one past the end here; animateToPage clamps it, and does nothing when
  // the page is already there.
  animateToPage(target, kSettleMs, QEasingCurve::OutCubic);
}
