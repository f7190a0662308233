#pragma once
// The sign-in route's page: shows the welcome and sign-in screen and signs in through the session
// service. Success needs nothing here: the session service refreshes the route service and the
// rebuilt navigation replaces this page (and its loading overlay) with the dashboard.
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class UIWelcomeSplash;

class AuthenticationPage : public QWidget {
  Q_OBJECT
 public:
  // Opens a location on top of the sign-in screen, so back returns to it (the router's push).
  using Push = std::function<void(const QString& location)>;

  static constexpr char forgotPasswordLocation[] = "/login/forgot_password";
  static constexpr char joinLocation[] = "/login/join";

  explicit AuthenticationPage(Push push, QWidget* parent = nullptr);

  UIWelcomeSplash* screen() const { return screen_; }

  // Validates the form, then signs in with the trimmed e-mail under the loading overlay; a failure
  // closes the overlay and says why in a toast.
  QCoro::Task<> onLogIn();

 private:
  Push push_;
  UIWelcomeSplash* screen_;
};
