#include "platform/router/fade_transition.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace platform {
namespace {
const char* const kFadeEffectName = "pageFadeIn";
}

void fadeIn(QWidget* widget, int milliseconds) {
  auto* effect = new QGraphicsOpacityEffect(widget);
  effect->setObjectName(QLatin1String(kFadeEffectName));
  effect->setOpacity(0.0);
  widget->setGraphicsEffect(effect);  // replaces (and deletes) a fade still running

  auto* animation = new QPropertyAnimation(effect, "opacity", effect);
  animation->setDuration(milliseconds);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  animation->setEasingCurve(QEasingCurve::InOutCirc);
  // Removed afterwards: an opacity effect renders the whole page off-screen on every paint.
  // Queued, because removing the effect deletes the animation that is emitting the signal.
  QObject::connect(
      animation, &QPropertyAnimation::finished, widget,
      [widget, effect = QPointer<QGraphicsOpacityEffect>(effect)] {
        if (effect && widget->graphicsEffect() == effect) widget->setGraphicsEffect(nullptr);
      },
      Qt::QueuedConnection);
  animation->start();
}

bool isFadingIn(const QWidget* widget) {
  const QGraphicsEffect* effect = widget ? widget->graphicsEffect() : nullptr;
  return effect && effect->objectName() == QLatin1String(kFadeEffectName);
}

}  // namespace platform
