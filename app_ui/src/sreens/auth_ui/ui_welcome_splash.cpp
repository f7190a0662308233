/*
 * Arranges a carousel and the sign-in form side by side on wide windows and one at a time on
 * narrow ones. On narrow windows narrowStep_ picks the visible one, and the carousel's continue
 * signal switches to the form with a cross-fade. applyLayout() is the single place that sets
 * positions, and it runs at construction, on each resize and when a fade ends. While fade_ is set
 * it leaves visibility alone, because both widgets must be seen during the fade.
 */
#include "app_ui/src/sreens/auth_ui/ui_welcome_splash.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/sreens/auth_ui/welcome_carousel.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/context_utils.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

constexpr int kHalfMedsHeight = 80;

// The widget owns the effect, and setting it replaces any earlier one. The animation has no
// parent, so the caller must hand it to an owner, here the group.
QPropertyAnimation* fadeAnimation(QWidget* widget, double from, double to, int durationMs) {
  auto* effect = new QGraphicsOpacityEffect(widget);
  effect->setOpacity(from);
  widget->setGraphicsEffect(effect);
  auto* animation = new QPropertyAnimation(effect, "opacity");
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setDuration(durationMs);
  return animation;
}

}  // namespace

UIWelcomeSplash::UIWelcomeSplash(SignInActions actions, QWidget* parent)
    : QWidget(parent),
      // Created first, so it lies behind everything else.
      halfMeds_(Assets::images::halfMeds.image({.height = kHalfMedsHeight}, this)),
      carousel_(new WelcomeCarousel(this)),
      signIn_(new SignInSection(std::move(actions), this)) {
  setObjectName("UIWelcomeSplash");
  setAttribute(Qt::WA_StyledBackground);
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("page"));
  halfMeds_->setObjectName("HalfMeds");
  // The picture is decoration, so clicks on it pass through to what lies beneath.
  halfMeds_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(carousel_, &WelcomeCarousel::continuePressed, this, [this] { setNarrowStep(1); });
  applyLayout();
}

void UIWelcomeSplash::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void UIWelcomeSplash::setNarrowStep(int step) {
  // Asking for the current step again must not restart its fade.
  if (step == narrowStep_) return;
  narrowStep_ = step;
  if (!narrow_) return;  // the wide layout shows both; the step shows when the window narrows again
  // A fade still running is completed first, so two groups never animate the same widgets.
  finishFade();
  QWidget* from = step == 1 ? static_cast<QWidget*>(carousel_) : signIn_;
  QWidget* to = step == 1 ? static_cast<QWidget*>(signIn_) : carousel_;
  crossFade(from, to);
}

void UIWelcomeSplash::crossFade(QWidget* from, QWidget* to) {
  to->show();
  to->raise();
  auto* group = new QParallelAnimationGroup(this);
  group->addAnimation(fadeAnimation(from, 1.0, 0.0, stepFadeMs));
  group->addAnimation(fadeAnimation(to, 0.0, 1.0, stepFadeMs));
  // The order matters: fade_ is cleared before applyLayout(), which would otherwise skip setting
  // the visibility.
  connect(group, &QAbstractAnimation::finished, this, [this, from] {
    from->hide();
    from->setGraphicsEffect(nullptr);
    fade_.clear();
    applyLayout();
  });
  fade_ = group;
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void UIWelcomeSplash::finishFade() {
  if (!fade_) return;
  fade_->setCurrentTime(fade_->totalDuration());  // lands on the end state and runs the clean-up
  // The finished handler normally has cleared fade_ by now, so this runs only if it is still set.
  if (fade_) fade_->stop();
  carousel_->setGraphicsEffect(nullptr);
  signIn_->setGraphicsEffect(nullptr);
}

void UIWelcomeSplash::applyLayout() {
  const bool narrow = SrceenType::type(width()) == SrceenType::mobile;
  // Ending the fade calls applyLayout() again from the finished handler. As fade_ is already
  // cleared there, the nested call goes no deeper.
  if (narrow != narrow_) finishFade();
  narrow_ = narrow;
  carousel_->setNarrow(narrow);
  signIn_->setWindowHeight(height());

  const QSize meds = halfMeds_->size();
  // Keeps the picture in the bottom right corner.
  halfMeds_->move(width() - meds.width(), height() - meds.height());

  if (narrow) {
    carousel_->setGeometry(rect());
    signIn_->setGeometry(rect());
    if (!fade_) {
      carousel_->setVisible(narrowStep_ == 0);
      signIn_->setVisible(narrowStep_ == 1);
    }
  } else {
    // The form takes the remainder, so an odd width leaves no gap: 1001 splits into 500 and 501.
    const int half = width() / 2;
    carousel_->setGeometry(0, 0, half, height());
    signIn_->setGeometry(half, 0, width() - half, height());
    carousel_->show();
    signIn_->show();
  }
}
