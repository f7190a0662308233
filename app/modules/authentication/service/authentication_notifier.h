#pragma once
// Owns the signed-in session: loading until a sign-in succeeds, then the AuthData. Every business
// service is created from this value and recreated when it changes (sign-in, the silent sign-in after
// an edit, a branch switch), so each works for the current user and branch. Sign-out clears the store
// and rebuilds the router but keeps the last value until the next sign-in replaces it.
//
// A silent sign-in at start that fails for any reason but a refusal (no connection, a server fault)
// keeps the stored session and makes the value an error, so the pages waiting for the session can say
// so and offer "Retry"; it is also tried again by itself, 5 s later, then after twice the previous
// wait, up to every 5 minutes, until it succeeds or is refused.

#include "app/modules/authentication/model/login_result.h"
#include "app/modules/networking/apis/api_provider.h"
#include "configuration/src/data_models/authprops_data.h"
#include "platform/async_value.h"
#include "platform/backoff.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

using AuthState = AsyncValue<AuthData>;

class AuthenticationNotifier : public Notifier<AuthState> {
  Q_OBJECT
 public:
  // Starts loading; when a user is stored, starts the silent sign-in (init) without waiting.
  explicit AuthenticationNotifier(Ref ref);

  // Signs in and converts the answer; the typed password is the one remembered. Fails on any
  // refusal, socket failure or answer that does not convert.
  QCoro::Task<LoginResult> login(QString email, QString password);
  // Signs in again with the stored user (start-up, and after an edit). Never fails: a refused
  // password signs out; any other failure leaves the store as it was and a session already there in
  // place; without one, the value becomes the error and the next attempt is scheduled.
  QCoro::Task<> init();
  // "Retry" of a page waiting for the session: signs in again with the stored user now (the value is
  // loading meanwhile). Does nothing while a session is there or an attempt is under way.
  void retrySignIn();
  // The sign-in screen's sign-in: stores the session, sets it, and lets the router take the user in.
  // Fails with StoreUnavailable, leaving the value as it was, when the store refuses the session.
  QCoro::Task<> newLogin(QString email, QString password);
  // Clears the stored session, drops the session value (the services made from it go with it) and
  // sends the user to the sign-in screen.
  QCoro::Task<> logout();
  // Sends the user to the update screen when the backend's minimum version is above this build's.
  void determineUpdate(const AppProperties& properties);
  // Registers a business and signs its owner in.
  QCoro::Task<> createAccount(RegisterProps props);

  // The three steps of a password reset; each completes on a 200 and changes nothing here.
  QCoro::Task<> startPasswordReset(QString email);
  QCoro::Task<> verifyOtpPassReset(QString code);
  QCoro::Task<> confirmNewPassword(QString code, QString newPassword);

  // Edits, each followed by the silent sign-in so the session value shows the change.
  QCoro::Task<> updateUserProfile(QString firstName, QString lastName, QString phone);
  QCoro::Task<> updateBusiness(QString businessAddress, QString businessName, QString pharmacode);
  QCoro::Task<> updateBusinessLogo(QString logo);

  // Makes `branch` the current one (not stored: a restart returns to the branch the sign-in names).
  // Does nothing while there is no session.
  void changeBranch(const Branch& branch);

  // The build number this installation was made for; a higher minimum version asks for an update.
  static constexpr qint64 kBuildNumber = 25;

 private:
  // The client for calls made on behalf of the session: its branch as X-Branch-Id.
  ApiProvider sessionApi() const;
  // The session's access token, none while loading.
  std::optional<QString> sessionToken() const;
  QCoro::Task<> postEdit(Json body);
  static QCoro::Task<> storeSession(LoginResult result);
  // After a failed silent sign-in without a session: the error value and the next attempt.
  void silentSignInFailed(std::exception_ptr failure);
  void cancelRetry();

  Ref ref;
  ApiProvider api;
  platform::Backoff retryWaits_;
  QPointer<QObject> retryTimer_;
  bool signingInSilently_ = false;
};

// Lives for the whole process; sign-out does not recreate it.
inline const Provider<AuthenticationNotifier> authenticationServiceProvider{
    "authenticationServiceProvider", [](Ref& ref) { return std::make_shared<AuthenticationNotifier>(ref); }};
