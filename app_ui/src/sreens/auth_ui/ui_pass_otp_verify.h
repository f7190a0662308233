#pragma once
// The code screen of the password reset: the six-box code entry, which hands a full code on at
// once, and a one-minute wait before another code may be asked for.
#include "app_ui/src/sreens/auth_ui/reset_screen_parts.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class PinPut;
class QLabel;
class QPushButton;

struct UIPassOtpVerifyActions {
  std::function<void(const QString& code)> onVerify{};
  // Asks the backend for a new code; the wait starts again at once.
  std::function<void()> onResend{};
};

class UIPassOtpVerify : public QWidget {
  Q_OBJECT
 public:
  static constexpr int resendWaitSeconds = 60;
  static constexpr int codeLength = 6;

  UIPassOtpVerify(QString email, UIPassOtpVerifyActions actions, QWidget* parent = nullptr);

  int countdown() const { return countdown_; }
  // "Resend verification code": a new code is asked for and the wait starts again.
  void resend();

  PinPut* pinPut() const { return pin_; }
  QLabel* waitText() const { return wait_; }
  QPushButton* resendLink() const { return resend_; }
  QLabel* subtitle() const { return subtitle_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void startCountdown();
  void tick();
  void showCountdown();
  void applyColours(bool dark);

  UIPassOtpVerifyActions actions_;
  reset_screens::HeightGaps gaps_;
  QWidget* content_;
  QLabel* subtitle_;
  PinPut* pin_;
  QLabel* wait_;
  QPushButton* resend_;
  int countdown_ = resendWaitSeconds;
  QPointer<QObject> timer_;
};
