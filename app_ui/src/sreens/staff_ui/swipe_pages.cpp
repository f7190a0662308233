/*
 * Lays the pages side by side on one wide strip and slides it behind the widget's visible area.
 * position_, counted in pages, is the shared state: drags and animations change it through
 * setPosition, which moves the strip and reports a new current page when the rounded value
 * differs. A press, its moves and its release reach eventFilter through the application; it starts
 * the drag, feeds setPosition and leaves settle to choose the page to glide to.
 */
#include "app_ui/src/sreens/staff_ui/swipe_pages.h"

#include <QApplication>
#include <QDateTime>
#include <QEasingCurve>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSwipeTurnShare = 0.25;               // of the width, dragged before release
constexpr double kSwipeFlingPixelsPerSecond = 400.0;
constexpr qint64 kSwipeFreshMoveMs = 100;              // a finger resting before release is no fling
constexpr int kSwipeSettleMs = 250;
}  // namespace

SwipePages::SwipePages(QWidget* parent) : QWidget(parent), strip_(new QWidget(this)) {
  strip_->setObjectName(QStringLiteral("SwipePagesStrip"));
  // Children receive their mouse events directly, so a filter on this widget alone would miss
  // them; one on the application sees them before delivery.
  qApp->installEventFilter(this);
}

SwipePages::~SwipePages() { qApp->removeEventFilter(this); }

void SwipePages::addPage(QWidget* page) {
  page->setParent(strip_);
  pages_.push_back(page);
  placePages();
  // Reparenting hides a widget, so it has to be shown again.
  page->show();
  updateGeometry();
}

QWidget* SwipePages::page(int index) const {
  return index >= 0 && index < count() ? pages_[std::size_t(index)] : nullptr;
}

int SwipePages::currentPage() const { return currentPage_; }

void SwipePages::setPosition(double position) {
  // With no pages the upper bound is 0, since std::clamp needs one that is not below the lower
  // bound.
  const double clamped = std::clamp(position, 0.0, std::max(0, count() - 1) * 1.0);
  if (clamped == position_) return;
  position_ = clamped;
  strip_->move(-int(std::lround(position_ * width())), 0);
  // Halves round away from zero: 0.49 is still page 0 and 0.5 is page 1, so the signal comes in
  // mid-slide.
  const int shown = int(std::lround(position_));
  if (shown != currentPage_) {
    currentPage_ = shown;
    emit currentPageChanged(shown);
  }
}

bool SwipePages::isAnimating() const { return animation_ && animation_->state() == QAbstractAnimation::Running; }

void SwipePages::animateToPage(int page, int durationMs, const QEasingCurve& curve) {
  // Stopping midway emits no finished signal, so the strip does not jump to the old target. The
  // new animation starts from where it stands.
  stopAnimation();
  const double target = std::clamp(page, 0, std::max(0, count() - 1));
  if (target == position_) return;
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(position_);
  animation->setEndValue(target);
  animation->setDuration(durationMs);
  animation->setEasingCurve(curve);
  connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setPosition(value.toDouble()); });
  // A busy loop may skip the last frame; land exactly on the page.
  connect(animation, &QVariantAnimation::finished, this, [this, target] { setPosition(target); });
  animation_ = animation;
  // The animation deletes itself when stopped; animation_ is a QPointer and turns null then.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SwipePages::stopAnimation() {
  if (animation_) animation_->stop();
}

QSize SwipePages::sizeHint() const {
  QSize size(0, 0);
  for (const QWidget* page : pages_) size = size.expandedTo(page->sizeHint());
  return size;
}

QSize SwipePages::minimumSizeHint() const {
  QSize size(0, 0);
  for (const QWidget* page : pages_) size = size.expandedTo(page->minimumSizeHint());
  return size;
}

void SwipePages::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePages();
}

void SwipePages::placePages() {
  const int w = width();
  const int h = height();
  // Working from position_ keeps the same page in view through a resize: at position 1, a width
  // going from 400 to 600 moves the strip from -400 to -600.
  strip_->setGeometry(-int(std::lround(position_ * w)), 0, w * std::max(1, count()), h);
  for (int i = 0; i < count(); ++i) pages_[std::size_t(i)]->setGeometry(i * w, 0, w, h);
}

bool SwipePages::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn) {
    // Tabbing into a field of another page brings that page in, rather than typing out of sight. Focus
    // given back after a dialog closes is not the user moving: the page shown stays.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && watched->isWidgetType())
      bringInPageOf(static_cast<QWidget*>(watched));
    return false;
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  // The release sent by beginDrag passes through here too and must not end the drag that is just
  // starting.
  if (cancellingPress_ || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget != this && !isAncestorOf(widget)) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF global = mouse->globalPosition();

  if (type == QEvent::MouseButtonPress) {
    if (mouse->button() != Qt::LeftButton) return false;
    // A press a child ignored comes by again on its way to the parents.
    if (tracking_ && mouse->timestamp() == pressTimestamp_ && global == pressGlobal_) return false;
    tracking_ = true;
    dragging_ = false;
    pressed_ = widget;
    pressGlobal_ = global;
    pressTimestamp_ = mouse->timestamp();
    // Caught mid-turn, the strip stops under the finger.
    stopAnimation();
    pressPosition_ = position_;
    lastX_ = global.x();
    lastMoveMs_ = QDateTime::currentMSecsSinceEpoch();
    velocity_ = 0.0;
    return false;
  }
  if (!tracking_) return false;

  if (type == QEvent::MouseMove) {
    const QPointF moved = global - pressGlobal_;
    if (!dragging_) {
      // Short or mostly vertical moves go on to the child, and the next move is tested again from
      // the press point.
      if (std::abs(moved.x()) < QApplication::startDragDistance() || std::abs(moved.x()) <= std::abs(moved.y()))
        return false;
      beginDrag();
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Moves within the same millisecond keep the last velocity, which avoids dividing by zero. 12
    // px in 16 ms gives 750 px per second.
    if (now > lastMoveMs_) velocity_ = (global.x() - lastX_) * 1000.0 / double(now - lastMoveMs_);
    lastX_ = global.x();
    lastMoveMs_ = now;
    if (width() > 0) {
      // One page either way per drag.
      const double start = std::round(pressPosition_);
      // Dragging left makes moved.x() negative and raises the position: 240 px left on a width of
      // 800 goes from 0 to 0.3.
      setPosition(std::clamp(pressPosition_ - moved.x() / width(), start - 1.0, start + 1.0));
    }
    return true;
  }

  // Release.
  if (mouse->button() != Qt::LeftButton) return false;
  tracking_ = false;
  const bool dragged = dragging_;
  dragging_ = false;
  // A plain click that caught a moving strip has to settle as well, or the strip would stay
  // between two pages.
  if (dragged || position_ != std::round(position_)) settle();
  return dragged;  // a drag is no click on the child it started on
}

void SwipePages::bringInPageOf(QWidget* focused) {
  if (dragging_ || !isAncestorOf(focused)) return;
  for (int i = 0; i < count(); ++i)
    if (i != currentPage_ && pages_[std::size_t(i)]->isAncestorOf(focused)) animateToPage(i, kSwipeSettleMs, QEasingCurve::OutCubic);
}

void SwipePages::beginDrag() {
  dragging_ = true;
  // The child that took the press lets go away from itself, so a button under the finger does not click.
  if (QWidget* child = pressed_) {
    const QPointF away(-1e6, -1e6);
    QMouseEvent release(QEvent::MouseButtonRelease, away, child->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    cancellingPress_ = true;
    QCoreApplication::sendEvent(child, &release);
    cancellingPress_ = false;
  }
}

void SwipePages::settle() {
  // Measured from the page nearest at the press, not from the exact press position. Moved by 0.3,
  // the page turns; moved by 0.1, it turns only with a fresh fling the same way, such as -750 px
  // per second; otherwise it returns to start.
  const double start = std::round(pressPosition_);
  const double moved = position_ - start;
  const bool fresh = QDateTime::currentMSecsSinceEpoch() - lastMoveMs_ < kSwipeFreshMoveMs;
  const bool fling = fresh && std::abs(velocity_) > kSwipeFlingPixelsPerSecond;
  double target = start;
  if (moved >= kSwipeTurnShare || (fling && velocity_ < 0 && moved > 0)) target = start + 1;
  else if (moved <= -kSwipeTurnShare || (fling && velocity_ > 0 && moved < 0)) target = start - 1;
  animateToPage(int(target), kSwipeSettleMs, QEasingCurve::OutCubic);
}
