/*
 * Paints a headline and blends from one text to the next. Setting a text keeps the old one aside
 * and starts an animation that drives the progress from 0 to 1, with a repaint at each step.
 * Painting draws both texts with opposite opacities until the fade finishes and the old text is
 * dropped.
 */
#include "app_ui/src/sreens/auth_ui/cross_fade_headline.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap;

}  // namespace

CrossFadeHeadline::CrossFadeHeadline(QWidget* parent) : QWidget(parent) {
  setObjectName("WelcomeHeadline");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont headline = font();
  headline.setPixelSize(40);
  headline.setWeight(QFont::Bold);
  setFont(headline);
}

void CrossFadeHeadline::setPadding(const QMargins& padding) {
  padding_ = padding;
  update();
}

void CrossFadeHeadline::setText(const QString& text) {
  if (text == text_) return;
  if (text_.isEmpty()) {  // the first headline appears at once
    text_ = text;
    update();
    return;
  }
  previous_ = text_;
  text_ = text;
  // Stopping midway emits no finished signal, so the interrupted fade cannot clear the `previous_`
  // just set; it is then deleted by its DeleteWhenStopped policy.
  if (fade_) fade_->stop();
  auto* fade = new QVariantAnimation(this);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->setDuration(fadeMs);
  connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    progress_ = value.toDouble();
    update();
  });
  connect(fade, &QVariantAnimation::finished, this, [this] {
    progress_ = 1.0;
    previous_.clear();
    update();
  });
  progress_ = 0.0;
  fade_ = fade;
  fade->start(QAbstractAnimation::DeleteWhenStopped);
  update();
}

QRect CrossFadeHeadline::textRect() const { return rect().marginsRemoved(padding_); }

int CrossFadeHeadline::textHeight() const {
  const QRect area = textRect();
  // The huge height leaves only the width to limit the wrapping, and the width stays at least 1
  // even if the padding exceeds the widget. During a fade this already measures the new text.
  const QRect needed = fontMetrics().boundingRect(QRect(0, 0, std::max(1, area.width()), 100000), kFlags, text_);
  return needed.height() + padding_.top() + padding_.bottom();
}

void CrossFadeHeadline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font());
  painter.setPen(Qt::white);
  const QRect area = textRect();
  if (!previous_.isEmpty() && progress_ < 1.0) {
    // At progress 0.25 the old text is drawn at 0.75 and the new one at 0.25.
    painter.setOpacity(1.0 - progress_);
    painter.drawText(area, kFlags, previous_);
  }
  painter.setOpacity(progress_);
  painter.drawText(area, kFlags, text_);
}
