/*
 * Paints a pill-shaped push button by hand in the current theme's colours. Hover is tracked
 * through enter and leave events, each asking for a repaint, while the pressed, disabled and
 * focused states are read from the base class as it paints. The theme is looked up on every paint,
 * so no colours are stored here.
 */
#include "app_ui/src/shared/inputs/big_btn.h"

#include "app_ui/theme/theme_switcher.h"

#include <QPainter>
#include <QPainterPath>

BigBtn::BigBtn(const QString& text, std::function<void()> onPressed, std::optional<QSize> fixedSize, bool light,
               QWidget* parent)
    : QPushButton(text, parent), light_(light) {
  setObjectName("BigBtn");
  setCursor(Qt::PointingHandCursor);
  // Inside a dialog, a push button would otherwise become an auto-default one that Enter can
  // trigger.
  setAutoDefault(false);
  QFont label = font();
  label.setPixelSize(20);
  label.setWeight(QFont::DemiBold);
  setFont(label);
  if (fixedSize) setFixedSize(*fixedSize);
  if (onPressed) connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
}

void BigBtn::setLight(bool light) {
  light_ = light;
  update();
}

QSize BigBtn::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  // Leaves 24 pixels on each side of the label and never goes below a height of 54.
  return QSize(text.width() + 48, std::max(54, text.height() + 16));
}

void BigBtn::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QPushButton::enterEvent(event);
}

void BigBtn::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QPushButton::leaveEvent(event);
}

void BigBtn::paintEvent(QPaintEvent*) {
  const ColorScheme& colors = ThemeSwitcher::instance().current().colors;
  const QColor primary = colors.primary;
  QColor fill = light_ ? QColor(Qt::white) : primary;
  QColor label = light_ ? primary : QColor(Qt::white);
  QColor border = primary;
  // The order sets the precedence: disabled wins over pressed, and pressed over hovered.
  if (!isEnabled()) {
    fill = colors.onSurface;
    fill.setAlphaF(0.12f);
    border = fill;
    label = colors.mutedText;
  } else if (isDown()) {
    fill = light_ ? QColor::fromRgba(0xFFE6DDF0) : primary.darker(115);
  } else if (hovered_) {
    fill = light_ ? QColor::fromRgba(0xFFF3EEF8) : primary.lighter(115);
  }

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side, so the one-pixel border is centred on pixel rows and stays
  // inside the widget.
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // At a height of 54 the body is 53 high and the radius 26.5, a full pill; at 80 the radius stops
  // at 30.
  const qreal radius = std::min<qreal>(cornerRadius, body.height() / 2.0);
  painter.setPen(QPen(border, 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(body, radius, radius);
  if (hasFocus()) {
    QColor ring = colors.dark ? colors.secondary : primary.lighter(150);
    painter.setPen(QPen(ring, 2.0));
    painter.setBrush(Qt::NoBrush);
    // Inset and radius shrink by the same 2 pixels, which keeps the ring parallel to the border.
    painter.drawRoundedRect(body.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
  }
  painter.setPen(label);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
