/*
 * Carries a password reset through three pages that share nothing but the route: the e-mail typed
 * on the first goes into the location of the second, and the code checked there into the location
 * of the third. Each page hands its screen's input to the session service through
 * runReportedAction, whose last argument is the step that follows. Navigation callbacks are tested
 * before use, so an unset one leaves the user on the page.
 */
#include "app/modules/authentication/view/password_reset_pages.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app_ui/src/sreens/auth_ui/ui_forgot_pass_word.h"
#include "app_ui/src/sreens/auth_ui/ui_new_password.h"
#include "app_ui/src/sreens/auth_ui/ui_pass_otp_verify.h"
#include "platform/provider.h"

#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kUnableToVerify = QStringLiteral("Unable to verify");
const QString kVerificationSent = QStringLiteral("Verification email sent");

// Adding the screen to the layout makes it a child of the page, which then deletes it; screen_
// needs no delete of its own.
void showResetScreen(QWidget* page, QWidget* screen) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(screen);
}

}  // namespace

QString passwordResetLocation(const QString& prefix, const QString& parameter) {
  // The router decodes each segment, so anything that could split or alter it is escaped.
  return prefix + QString::fromLatin1(QUrl::toPercentEncoding(parameter, "@"));
}

ForgotpasswordPage::ForgotpasswordPage(ProviderContainer& container, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName("ForgotpasswordPage");
  screen_ = new UIForgotPassWord({
      .onBack = [this] { if (navigation_.goBack) navigation_.goBack(); },
      .onVerify =
          [this](const QString& email) {
            // The e-mail is captured by copy: the request outlasts this call, and the reference
            // may no longer be valid when the next page opens.
            runReportedAction(this, container_.read(authenticationServiceProvider)->startPasswordReset(email),
                              kVerificationSent, kUnableToVerify, [this, email] {
                                if (navigation_.push) navigation_.push(passwordResetLocation(codeLocation, email));
                              });
          },
  });
  showResetScreen(this, screen_);
}

VerifyPassCode::VerifyPassCode(ProviderContainer& container, QString email, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), email_(std::move(email)), navigation_(std::move(navigation)) {
  setObjectName("VerifyPassCode");
  // Reads the member, since the parameter of nearly the same name was moved from above.
  screen_ = new UIPassOtpVerify(email_, {
      .onVerify =
          [this](const QString& code) {
            // On failure the code stays; changing it back to six characters tries again.
            runReportedAction(this, container_.read(authenticationServiceProvider)->verifyOtpPassReset(code),
                              QStringLiteral("Code verified"), kUnableToVerify, [this, code] {
                                if (navigation_.push) navigation_.push(passwordResetLocation(newPasswordLocation, code));
                              });
          },
      // A code whose mail never came is replaced by a new one, not only waited for again.
      .onResend =
          [this] {
            // No following step is passed, so a resend stays here instead of stacking a second
            // code page.
            runReportedAction(this, container_.read(authenticationServiceProvider)->startPasswordReset(email_),
                              kVerificationSent, kUnableToVerify);
          },
  });
  showResetScreen(this, screen_);
}

NewPassword::NewPassword(ProviderContainer& container, QString code, StockNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), code_(std::move(code)), navigation_(std::move(navigation)) {
  setObjectName("NewPassword");
  screen_ = new UINewPassword({
      .onConfirm =
          [this](const QString& password) {
            // The code is sent again with the password, because checking it on the page before
            // left nothing behind in the session service.
            runReportedAction(this, container_.read(authenticationServiceProvider)->confirmNewPassword(code_, password),
                              QStringLiteral("Password changed"), QStringLiteral("Unable to change"), [this] {
                                if (navigation_.go) navigation_.go(QStringLiteral("/"));
                              });
          },
  });
  showResetScreen(this, screen_);
}
