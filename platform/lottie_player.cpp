/*
 * Plays a looping animation by elapsed time instead of counting ticks. While the widget is shown,
 * a timer calls advance(), which asks the animation for the frame due now and requests a repaint
 * only when it differs. Painting goes through currentImage(), which renders at device pixels and
 * keeps the image until frame or target size changes.
 */
#include "platform/lottie_player.h"

#include <QPainter>
#include <QShowEvent>
#include <cmath>

namespace platform {

LottiePlayer::LottiePlayer(std::shared_ptr<LottieAnimation> animation, QWidget* parent, Qt::AspectRatioMode fit)
    : QWidget(parent), animation_(std::move(animation)), fit_(fit) {
  setAttribute(Qt::WA_TranslucentBackground);
  const double rate = animation_ && animation_->frameRate() > 0 ? animation_->frameRate() : 30.0;
  // At 60 frames per second 16.67 rounds to 17 ms. Rounding causes no drift, since the clock picks
  // the frame.
  timer_.setInterval(static_cast<int>(std::lround(1000.0 / rate)));
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &LottiePlayer::advance);
}

void LottiePlayer::setFit(Qt::AspectRatioMode fit) {
  fit_ = fit;
  cachedFrame_ = -1;
  update();
}

QSize LottiePlayer::sizeHint() const { return animation_ ? animation_->size() : QSize(100, 100); }

QSize LottiePlayer::renderSize() const {
  if (!animation_) return {};
  const QSize target = size() * devicePixelRatioF();
  // A 200x100 canvas in 300x300 pixels gives 300x150 when contained and 600x300 when covering.
  return animation_->size().scaled(target, fit_);
}

QImage LottiePlayer::currentImage() const {
  const QSize target = renderSize();
  if (target.isEmpty()) return {};
  if (cachedFrame_ != frame_ || cached_.size() != target) {
    cached_ = animation_->renderFrame(frame_, target);
    cached_.setDevicePixelRatio(devicePixelRatioF());
    cachedFrame_ = frame_;
  }
  return cached_;
}

void LottiePlayer::paintEvent(QPaintEvent*) {
  const QImage image = currentImage();
  if (image.isNull()) return;
  QPainter painter(this);
  painter.setClipRect(rect());
  const QSizeF logical = image.deviceIndependentSize();
  // A covering image is larger than the widget, so this goes negative (600 wide in 300 gives x =
  // -150) and the clip cuts the overhang.
  const QPointF topLeft((width() - logical.width()) / 2.0, (height() - logical.height()) / 2.0);
  painter.drawImage(topLeft, image);
}

void LottiePlayer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Animations cost frames only while someone can see them.
  if (animation_ && animation_->frameCount() > 1) {
    clock_.start();
    timer_.start();
  }
}

void LottiePlayer::hideEvent(QHideEvent* event) {
  timer_.stop();
  QWidget::hideEvent(event);
}

void LottiePlayer::advance() {
  // No null check is needed: showEvent() starts the timer only with an animation.
  const int next = animation_->frameAtMs(clock_.elapsed());
  if (next == frame_) return;
  frame_ = next;
  update();
}

}  // namespace platform
