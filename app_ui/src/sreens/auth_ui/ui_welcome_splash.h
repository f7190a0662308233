#pragma once
// The welcome and sign-in screen: the picture carousel and the sign-in section, side by side in
// the wide layout; in the narrow layout one at a time, the carousel first.
#include "app_ui/src/sreens/auth_ui/sign_in_section.h"

#include <QPointer>
#include <QWidget>

class PictureView;
class QParallelAnimationGroup;
class WelcomeCarousel;

class UIWelcomeSplash : public QWidget {
  Q_OBJECT
 public:
  static constexpr int stepFadeMs = 500;

  explicit UIWelcomeSplash(SignInActions actions, QWidget* parent = nullptr);

  // The sign-in form, for the page that runs the sign-in.
  bool validateForm() { return signIn_->validateForm(); }
  QString email() const { return signIn_->email(); }
  QString password() const { return signIn_->password(); }

  bool isNarrow() const { return narrow_; }
  // Narrow layout only: 0 shows the carousel, 1 the sign-in section.
  int narrowStep() const { return narrowStep_; }
  void setNarrowStep(int step);

  WelcomeCarousel* carousel() const { return carousel_; }
  SignInSection* signInSection() const { return signIn_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyLayout();
  void crossFade(QWidget* from, QWidget* to);
  void finishFade();

  PictureView* halfMeds_;
  WelcomeCarousel* carousel_;
  SignInSection* signIn_;
  bool narrow_ = false;
  int narrowStep_ = 0;
  QPointer<QParallelAnimationGroup> fade_;
};
