/*
 * Paints a centred row of pills that follows a fractional page position. Each new position
 * triggers a repaint, in which every dot gets a share between 0 and 1 from its distance to that
 * position. Width and colour both derive from this share, so they change in step.
 */
#include "app_ui/src/sreens/auth_ui/expanding_dots_indicator.h"

#include "app_ui/theme/color_scheme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kGrey500 = 0xFF9E9E9E;

// Blends linearly: `t` 0 gives `from` and 1 gives `to`. Alpha is not blended; the result is
// opaque.
QColor mix(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}  // namespace

ExpandingDotsIndicator::ExpandingDotsIndicator(int count, QWidget* parent) : QWidget(parent), count_(count) {
  setObjectName("PageIndicator");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ExpandingDotsIndicator::setPosition(double page) {
  if (page == position_) return;
  position_ = page;
  update();
}

double ExpandingDotsIndicator::activeness(int index) const {
  // At position 1.25, dot 1 gets 0.75 and dot 2 gets 0.25; dots a full page or more away are
  // clamped to 0.
  return std::clamp(1.0 - std::abs(position_ - index), 0.0, 1.0);
}

double ExpandingDotsIndicator::dotWidthAt(int index) const {
  // A resting dot is 16 wide and a fully active one 48; a share of 0.25 gives 16 + 32 * 0.25 = 24.
  return dotWidth + dotWidth * (expansion - 1.0) * activeness(index);
}

QColor ExpandingDotsIndicator::dotColorAt(int index) const {
  return mix(QColor::fromRgba(kGrey500), QColor::fromRgba(AppColors::accent), activeness(index));
}

QSize ExpandingDotsIndicator::sizeHint() const {
  // Exactly one dot's worth of stretch is spread over the row at any position.
  const int widths = static_cast<int>(std::ceil(count_ * dotWidth + dotWidth * (expansion - 1.0)));
  // Three dots need 3 * 16 + 32 = 80 plus two gaps of 8, so 96. The max keeps a count of zero from
  // adding a negative gap.
  return QSize(widths + std::max(0, count_ - 1) * spacing, dotHeight);
}

void ExpandingDotsIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  double total = std::max(0, count_ - 1) * spacing;
  for (int i = 0; i < count_; ++i) total += dotWidthAt(i);
  // Centring uses the widths of this moment, so the row stays in the middle even when a position
  // before the first or past the last dot makes it narrower.
  double x = (width() - total) / 2.0;
  const double y = (height() - dotHeight) / 2.0;
  // The radius is larger than half the height, which rounds the ends fully: a pill.
  const double radius = std::min<double>(cornerRadius, dotHeight / 2.0);
  for (int i = 0; i < count_; ++i) {
    const double w = dotWidthAt(i);
    painter.setBrush(dotColorAt(i));
    painter.drawRoundedRect(QRectF(x, y, w, dotHeight), radius, radius);
    x += w + spacing;
  }
}
