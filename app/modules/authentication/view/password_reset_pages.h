#pragma once
// The three password reset routes: "/login/forgot_password" asks for a code by e-mail,
// "/login/code/:email" checks it, "/login/new_password/:code" sets the new password. Each runs its
// request under the loading overlay and reports it with a toast (with the backend's reason when it
// refused); where they lead is passed in, so they can be driven without a router.
#include "app/modules/stock_management/view/stock_navigation.h"

#include <QString>
#include <QWidget>

class ProviderContainer;
class UIForgotPassWord;
class UINewPassword;
class UIPassOtpVerify;

// The location a path parameter goes into, escaped so the router reads it back unchanged.
QString passwordResetLocation(const QString& prefix, const QString& parameter);

class ForgotpasswordPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr char codeLocation[] = "/login/code/";

  // Uses navigation.goBack (the top bar's arrow) and navigation.push (on to the code screen).
  ForgotpasswordPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent = nullptr);
  UIForgotPassWord* screen() const { return screen_; }

 private:
  ProviderContainer& container_;
  StockNavigation navigation_;
  UIForgotPassWord* screen_;
};

class VerifyPassCode : public QWidget {
  Q_OBJECT
 public:
  static constexpr char newPasswordLocation[] = "/login/new_password/";

  // `email` is the route's "email" parameter ("" when missing). Uses navigation.push.
  VerifyPassCode(ProviderContainer& container, QString email, StockNavigation navigation, QWidget* parent = nullptr);
  UIPassOtpVerify* screen() const { return screen_; }
  const QString& email() const { return email_; }

 private:
  ProviderContainer& container_;
  QString email_;
  StockNavigation navigation_;
  UIPassOtpVerify* screen_;
};

class NewPassword : public QWidget {
  Q_OBJECT
 public:
  // `code` is the route's "code" parameter ("" when missing). Uses navigation.go: "/" leads back to
  // the sign-in screen and drops the reset screens.
  NewPassword(ProviderContainer& container, QString code, StockNavigation navigation, QWidget* parent = nullptr);
  UINewPassword* screen() const { return screen_; }
  const QString& code() const { return code_; }

 private:
  ProviderContainer& container_;
  QString code_;
  StockNavigation navigation_;
  UINewPassword* screen_;
};
