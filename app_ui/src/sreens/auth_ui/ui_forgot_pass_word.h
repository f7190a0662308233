#pragma once
// The first password reset screen: the e-mail the code is sent to, and "Verify".
#include "app_ui/src/sreens/auth_ui/reset_screen_parts.h"

#include <QWidget>

#include <functional>

class BigBtn;
class BackIconButton;
class QLabel;
class UITextFormField;

struct UIForgotPassWordActions {
  std::function<void()> onBack{};
  std::function<void(const QString& email)> onVerify{};
};

class UIForgotPassWord : public QWidget {
  Q_OBJECT
 public:
  static constexpr int topBarHeight = 56;

  explicit UIForgotPassWord(UIForgotPassWordActions actions, QWidget* parent = nullptr);

  // Takes the keyboard focus away, validates, and hands the address on when it passes.
  void verify();

  UITextFormField* emailField() const { return email_; }
  BigBtn* verifyButton() const { return verify_; }
  BackIconButton* backButton() const { return back_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  UIForgotPassWordActions actions_;
  reset_screens::HeightGaps gaps_;
  BackIconButton* back_;
  QLabel* subtitle_;
  UITextFormField* email_;
  BigBtn* verify_;
};
