#pragma once
// The sign-in side of the welcome screen: logo, the e-mail and password form, the password reset
// and registration ways, and the terms notice. Scrolls when the window is too low for it.
#include <QScrollArea>
#include <functional>
#include <vector>

class BigBtn;
class QPushButton;
class UITextFormField;

struct SignInActions {
  std::function<void()> onLogIn;
  std::function<void()> onJoin;
  std::function<void()> onForgotPassword;
  std::function<void()> onTerms;
  std::function<void()> onPrivacy;
};

class SignInSection : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int maxFormWidth = 599;
  static constexpr int buttonHeight = 54;

  explicit SignInSection(SignInActions actions, QWidget* parent = nullptr);

  // Vertical gaps are fractions of the window height, which the owner passes on.
  void setWindowHeight(int height);

  // Validates both fields, showing every message under its field; true when both pass.
  bool validateForm();
  QString email() const;
  QString password() const;

  UITextFormField* emailField() const { return email_; }
  UITextFormField* passwordField() const { return password_; }
  BigBtn* logInButton() const { return logIn_; }
  BigBtn* joinButton() const { return join_; }
  QPushButton* forgotPasswordButton() const { return forgot_; }
  int formWidth() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Gap {
    QWidget* spacer;
    double fraction;
  };
  QWidget* addGap(double fraction, QWidget* parent);
  void applySizes();

  SignInActions actions_;
  QWidget* form_ = nullptr;
  UITextFormField* email_ = nullptr;
  UITextFormField* password_ = nullptr;
  BigBtn* logIn_ = nullptr;
  BigBtn* join_ = nullptr;
  QPushButton* forgot_ = nullptr;
  std::vector<Gap> gaps_;
  int windowHeight_ = 0;
};
