/*
 * Draws a row of adverts that loops without end, moves on by itself and can be dragged or tapped.
 * position_ is the shared state: a fractional page number that may grow past the list or fall
 * below zero, and is wrapped to a real index only when a picture or url is needed. Timer,
 * animation and mouse all move it through setPosition(), which repaints. Showing the widget starts
 * the timer and, while pictures are missing, the spinner; hiding it stops both.
 */
#include "app_ui/src/sreens/buy_ui/advert_carousel.h"

#include "app_ui/src/shared/image_display/network_image_cache.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_switcher.h"
#include "platform/timers.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVariantAnimation>

#include <chrono>
#include <cmath>

namespace {
constexpr int kAdvertGap = 5;          // on each side of a picture
constexpr int kAdvertRadius = 10;
constexpr int kAdvertSpinnerSize = 20;
constexpr int kAdvertDragThreshold = 6;  // a press that moved less is a tap
constexpr int kAdvertSettleMs = 250;

// Wraps any page number into the list, negative ones included, where % alone would give a negative
// result. With 3 adverts, 4 gives 1 and -1 gives ((-1 % 3) + 3) % 3 = 2. An empty list gives 0,
// which is not a valid index, so callers check for that first.
int advertIndex(int index, int count) { return count > 0 ? ((index % count) + count) % count : 0; }
}  // namespace

// pictures_ gets one null entry per url before loading starts, so each callback can store its
// picture by index in whatever order the pictures arrive. A null entry means the picture is still
// missing.
AdvertCarousel::AdvertCarousel(QStringList urls, std::function<void(const QString& url)> onTap, QWidget* parent)
    : QWidget(parent), urls_(std::move(urls)), onTap_(std::move(onTap)), pictures_(size_t(urls_.size())),
      spin_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("AdvertCarousel"));
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  spin_->setStartValue(0);
  spin_->setEndValue(360);
  spin_->setDuration(1000);
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  for (int i = 0; i < urls_.size(); ++i) {
    NetworkImageCache::instance().load(QUrl(urls_[i]), this, [this, i](const QPixmap& picture) {
      pictures_[size_t(i)] = picture;
      updateSpinner();
      update();
    });
  }
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, qOverload<>(&QWidget::update));
}

int AdvertCarousel::currentIndex() const { return advertIndex(int(std::lround(position_)), int(urls_.size())); }

// At least 1, because the result is used as a divisor when painting and dragging.
int AdvertCarousel::pageWidth() const { return std::max(1, int(width() * kPageFraction)); }

// The offset counts from the page nearest to position_. With a width of 400, pages of 300 and
// position_ 2.25, offset 0 is shifted by (2 - 2.25) * 300 = -75, so left is 50 - 75 = -25 and the
// picture box starts at -20, 290 wide.
QRect AdvertCarousel::pageRect(int offsetFromCurrent) const {
  const int page = pageWidth();
  const double shift = (std::lround(position_) + offsetFromCurrent - position_) * page;
  const int left = int(std::lround((width() - page) / 2.0 + shift));
  return QRect(left + kAdvertGap, 0, page - 2 * kAdvertGap, height());
}

void AdvertCarousel::paintEvent(QPaintEvent*) {
  if (urls_.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const bool dark = isDarkMode();
  const QColor placeholder = dark ? QColor(0x3A, 0x3A, 0x3E) : QColor(0xE6, 0xE6, 0xE6);
  const int page = pageWidth();
  // Covers the pages that can touch the widget, plus a spare one at each end. With a width of 400,
  // pages of 300 and position_ 2.25 the steps run from 0 to 4, and those outside the widget are
  // skipped below.
  const int first = int(std::floor(position_ - (width() / 2.0) / page)) - 1;
  const int last = int(std::ceil(position_ + (width() / 2.0) / page)) + 1;
  for (int step = first; step <= last; ++step) {
    const QRect box = pageRect(step - int(std::lround(position_)));
    if (!box.intersects(rect())) continue;
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(box), kAdvertRadius, kAdvertRadius);
    const QPixmap& picture = pictures_[size_t(advertIndex(step, int(urls_.size())))];
    painter.save();
    if (picture.isNull()) {
      painter.setClipPath(rounded);
      painter.fillRect(box, placeholder);
      const QRectF spinner(box.center().x() - kAdvertSpinnerSize / 2.0, box.center().y() - kAdvertSpinnerSize / 2.0, kAdvertSpinnerSize,
                           kAdvertSpinnerSize);
      painter.setPen(QPen(QColor::fromRgba(dark ? AppColors::accent : AppColors::brand), 2.5, Qt::SolidLine, Qt::RoundCap));
      // drawArc() counts in sixteenths of a degree and anticlockwise, so the negative start angle
      // makes the three-quarter arc turn clockwise.
      painter.drawArc(spinner, -spin_->currentValue().toInt() * 16, 270 * 16);
    } else {
      // Whole, as large as the box allows: an advert cropped to the box would lose its words.
      const QSize scaled = picture.deviceIndependentSize().toSize().scaled(box.size(), Qt::KeepAspectRatio);
      const QRect target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(),
                         scaled.height());
      QPainterPath corners;
      corners.addRoundedRect(QRectF(target), kAdvertRadius, kAdvertRadius);
      painter.setClipPath(corners);
      painter.drawPixmap(target, picture);
    }
    painter.restore();
  }
}

void AdvertCarousel::setPosition(double position) {
  if (position == position_) return;
  position_ = position;
  update();
}

void AdvertCarousel::animateTo(double target, int durationMs) {
  // Two running animations would both write position_, so the earlier one is stopped first.
  if (animation_) animation_->stop();
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(position_);
  animation->setEndValue(target);
  animation->setDuration(durationMs);
  animation->setEasingCurve(QEasingCurve::InOutCubic);
  connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setPosition(value.toDouble()); });
  // Sets the exact target at the end. A stopped animation does not emit finished, so one
  // interrupted by a press does not jump to its target.
  connect(animation, &QVariantAnimation::finished, this, [this, target] { setPosition(target); });
  animation_ = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Replaces any pending wait, so there is one timer at a time, and each shot books the next. While
// the mouse is pressed the move is skipped but the chain goes on. The target is always one page
// further, so after the last of 3 adverts position 2 moves to 3, which shows the first again
// without running back.
void AdvertCarousel::scheduleAdvance() {
  delete advance_;
  if (urls_.size() < 2) return;
  advance_ = platform::Timers::singleShot(std::chrono::milliseconds(kAdvanceMs), this, [this] {
    if (!pressed_) animateTo(std::round(position_) + 1, kAnimationMs);
    scheduleAdvance();
  });
}

void AdvertCarousel::updateSpinner() {
  bool missing = false;
  for (const QPixmap& picture : pictures_) missing = missing || picture.isNull();
  // The spinner's value changes repaint the whole widget, so it runs only while a picture is
  // missing and the widget is visible.
  if (missing && isVisible()) spin_->start();
  else spin_->stop();
}

void AdvertCarousel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateSpinner();
  if (!advance_) scheduleAdvance();
}

void AdvertCarousel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  spin_->stop();
  delete advance_;
}

void AdvertCarousel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // A press holds the row where it is, even halfway through a move, and the drag is measured from
  // that position.
  if (animation_) animation_->stop();
  pressed_ = true;
  dragged_ = false;
  pressX_ = event->position().x();
  pressPosition_ = position_;
}

void AdvertCarousel::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return QWidget::mouseMoveEvent(event);
  const double moved = event->position().x() - pressX_;
  // Once set, this stays set until the next press, so dragging back to the start does not turn
  // into a tap.
  if (std::abs(moved) >= kAdvertDragThreshold) dragged_ = true;
  // Moving left goes forward: with pages of 300, a drag of -150 pixels adds 0.5 to the position.
  if (dragged_) setPosition(pressPosition_ - moved / pageWidth());
}

void AdvertCarousel::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  if (dragged_) {
    // Settles on the nearest page: released at 2.6 it goes to 3, at 2.4 back to 2.
    animateTo(std::round(position_), kAdvertSettleMs);
    scheduleAdvance();  // a fresh full wait after the user moved it
    return;
  }
  if (urls_.isEmpty()) return;
  // The picture under the finger, the peeking neighbours included.
  for (int offset = -1; offset <= 1; ++offset) {
    // The boxes leave out the gaps between pictures, so a tap in a gap calls nothing.
    if (pageRect(offset).contains(event->position().toPoint())) {
      const int index = advertIndex(int(std::lround(position_)) + offset, int(urls_.size()));
      if (onTap_) onTap_(urls_[index]);
      return;
    }
  }
}
