/*
 * Stacks widgets in one area and cross-fades between them. A switch first completes any running
 * fade, then raises the new step and animates both opacities together; the end handler hides the
 * old step and removes the effects.
 */
#include "app_ui/src/sreens/auth_ui/join_step_deck.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

QPropertyAnimation* joinStepFade(QWidget* widget, double from, double to, int durationMs) {
  auto* effect = new QGraphicsOpacityEffect(widget);
  effect->setOpacity(from);
  // The widget takes ownership of the effect and deletes any earlier one.
  widget->setGraphicsEffect(effect);
  auto* animation = new QPropertyAnimation(effect, "opacity");
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setDuration(durationMs);
  return animation;
}

}  // namespace

JoinStepDeck::JoinStepDeck(int fadeMs, QWidget* parent) : QWidget(parent), fadeMs_(fadeMs) {
  setObjectName(QStringLiteral("JoinStepDeck"));
}

void JoinStepDeck::addStep(QWidget* step) {
  step->setParent(this);
  step->setGeometry(rect());
  // Only the first step starts visible, matching the initial index 0.
  step->setVisible(steps_.empty());
  steps_.push_back(step);
}

void JoinStepDeck::setCurrent(int index) {
  if (index == current_) return;
  // A fade left running would later hide or strip the effect from a step the new fade is using.
  finishFade();
  QWidget* from = step(current_);
  // An index out of range throws here, before `current_` changes.
  QWidget* to = step(index);
  current_ = index;
  to->show();
  to->raise();
  auto* group = new QParallelAnimationGroup(this);
  group->addAnimation(joinStepFade(from, 1.0, 0.0, fadeMs_));
  group->addAnimation(joinStepFade(to, 0.0, 1.0, fadeMs_));
  connect(group, &QAbstractAnimation::finished, this, [this, from, to] {
    from->hide();
    from->setGraphicsEffect(nullptr);
    to->setGraphicsEffect(nullptr);
    fade_.clear();
  });
  fade_ = group;
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void JoinStepDeck::finishFade() {
  if (!fade_) return;
  fade_->setCurrentTime(fade_->totalDuration());  // lands on the end state and runs the clean-up
  if (fade_) fade_->stop();
}

void JoinStepDeck::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Hidden steps are resized too, so they already fit when shown.
  for (QWidget* step : steps_) step->setGeometry(rect());
}
