/*
 * Owns the session as one AuthState: data while signed in, loading without a session, and error
 * when a silent sign-in failed with no data to keep. Login and sign-up turn the answer into a
 * LoginResult, store it and publish it, and then the router is told to look at the user again. A
 * stored user is signed in silently at the start, and a failure there plans a retry. Coroutines
 * that use the notifier after a wait take a guard first and stop when it is gone.
 */
#include "app/modules/authentication/service/authentication_notifier.h"

#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/local_storage/storage.h"
#include "app/router/app_route_service.h"
#include "configuration/src/json_write.h"
#include "platform/launch.h"
#include "platform/lifetime.h"
#include "platform/timers.h"

#include <QDebug>

#include <chrono>
#include <utility>

namespace {

using namespace std::chrono_literals;

NoSQLDb& store() { return LocalStorage::instance().nosql(); }

// The parts of a sign-in or sign-up answer, converted in the order the answer is read.
LoginResult readSignedIn(const Json& answer, const QString& typedPassword, bool withAppProperties) {
  expectObject(answer);
  LoginResult result;
  // The typed password goes into the user because init() later signs in with the stored user's
  // email and password.
  result.user = SelvarinexUser::fromMap(answer, typedPassword);
  result.userSettings = UserSettings::fromJson(answer);
  result.branch = Branch::fromApiJson(answer);
  if (withAppProperties) result.appProperties = appPropertiesFromApi(answer);
  result.tokenData = AuthToken::fromJson(answer);
  return result;
}

// What a page waiting for the session says: the reason when the backend could not be reached or
// answered with a fault, otherwise the sign-in screen's words.
QString silentSignInFailureText(const std::exception_ptr& failure) {
  // Rethrown so that the catch clauses can sort it by type; `failure` must not be null.
  try {
    std::rethrow_exception(failure);
  } catch (const FetchDataException& unreachable) {
    return unreachable.message();
  } catch (...) {
    return QStringLiteral("Unable to login");
  }
}

}  // namespace

// The parameter `ref` has been moved from by the time `api` is made, hence `this->ref`. With no
// stored user nothing is launched and the state stays loading.
AuthenticationNotifier::AuthenticationNotifier(Ref ref)
    : Notifier(AuthState::loading()),
      ref(std::move(ref)),
      api(ApiProvider::fromRegistry(this->ref)),
      retryWaits_(5s, 5min) {
  if (store().user()) platform::launch(init(), "silent sign-in");
}

// Bound to the session's current branch at the time of the call, or to no branch without a
// session.
ApiProvider AuthenticationNotifier::sessionApi() const {
  const AuthData* session = state().dataOrNull();
  return api.forBranch(session ? std::optional<qint64>(session->branch.id) : std::nullopt);
}

std::optional<QString> AuthenticationNotifier::sessionToken() const {
  const AuthData* session = state().dataOrNull();
  if (!session) return std::nullopt;
  return session->tokenData.accessToken;
}

QCoro::Task<LoginResult> AuthenticationNotifier::login(QString email, QString password) {
  const QString path = QStringLiteral("/auth/login?agent");
  Json body = Json::object();
  body["email"] = email;
  body["password"] = password;
  const std::optional<Json> request(std::move(body));
  // A copy in the coroutine's own frame, so the request does not reach into the notifier while it
  // waits. Nothing here changes the state; the callers do that.
  const ApiProvider client = api;
  const Json answer = co_await client.post(path, request);
  co_return readSignedIn(answer, password, true);
}

// All three writes are tried before the results are checked, so one that fails does not keep the
// later ones from running.
QCoro::Task<> AuthenticationNotifier::storeSession(LoginResult result) {
  const bool user = co_await store().updateUser(result.user);
  const bool settings = co_await store().updateUserSettings(result.userSettings);
  const bool branch = co_await store().updateBranchAndBusiness(result.branch);
  // A session that is not stored is no sign-in: the router reads the stored user.
  if (!user || !settings || !branch) throw StoreUnavailable(store().preferences().directory());
}

QCoro::Task<> AuthenticationNotifier::init() {
  auto self = platform::alive(this);
  const std::optional<SelvarinexUser> stored = store().user();
  if (!stored) co_return;
  // This attempt replaces a planned retry, which would otherwise sign in a second time.
  cancelRetry();
  signingInSilently_ = true;
  bool refused = false;
  std::exception_ptr failure;
  try {
    const LoginResult result = co_await login(stored->email, stored->password);
    if (!self) co_return;
    const AuthData session = result.authData();
    retryWaits_.reset();
    setState(AuthState::data(session));
    // Published before it is stored, unlike in newLogin(). If storing throws, the state already
    // has data, so the failure is logged but neither shown nor retried.
    co_await storeSession(result);
    if (!self) co_return;
    ref.read(mixpanelServiceProvider)->sessionStarted(session);
    if (result.appProperties) determineUpdate(*result.appProperties);
  } catch (const UnauthorisedException&) {
    // Only noted here, because co_await is not allowed inside a catch handler; logout() runs
    // further down.
    refused = true;
  } catch (...) {
    // No network, a server fault or an answer we cannot read: keep what we have; the stored names
    // still show.
    failure = std::current_exception();
    qWarning().noquote() << "Silent sign-in failed:" << platform::describeException(failure);
  }
  if (!self) co_return;
  // Cleared on success and failure alike; while it is set, retrySignIn() does nothing.
  signingInSilently_ = false;
  // The stored password no longer works (changed elsewhere): sign out.
  if (refused) co_await logout();
  else if (failure && !state().hasData()) silentSignInFailed(failure);
}

void AuthenticationNotifier::silentSignInFailed(std::exception_ptr failure) {
  const QString text = silentSignInFailureText(failure);
  // Told once per reason: every new value recreates the services that watch the session.
  if (!state().hasError() || state().errorMessage() != text) setState(AuthState::error(failure, text));
  // Runs init() afresh, which reads the stored user again and ends at once if there is none by
  // then.
  retryTimer_ =
      platform::Timers::singleShot(retryWaits_.next(), this, [this] { platform::launch(init(), "silent sign-in"); });
}

// Does nothing with a session, during a running silent attempt or without a stored user.
void AuthenticationNotifier::retrySignIn() {
  if (state().hasData() || signingInSilently_ || !store().user()) return;
  cancelRetry();
  // Clears the error as well, so if the same failure comes back its text counts as new and is
  // published again.
  setState(AuthState::loading());
  platform::launch(init(), "silent sign-in");
}

// Deleting null does nothing, so no retry needs to be pending.
void AuthenticationNotifier::cancelRetry() { delete retryTimer_.data(); }

// Failures of the request or the store pass to the caller, and the state is left as it was. The
// session is stored before it is published, and the router comes last because it reads the stored
// user.
QCoro::Task<> AuthenticationNotifier::newLogin(QString email, QString password) {
  auto self = platform::alive(this);
  const LoginResult result = co_await login(email, password);
  if (!self) co_return;
  co_await storeSession(result);
  if (!self) co_return;
  cancelRetry();
  retryWaits_.reset();
  setState(AuthState::data(result.authData()));
  ref.read(appRouteService)->refreshUser();
}

QCoro::Task<> AuthenticationNotifier::logout() {
  auto self = platform::alive(this);
  cancelRetry();
  // Deleted before the router is refreshed, which would otherwise still find a user.
  co_await store().deleteUser();
  if (!self) co_return;
  ref.read(mixpanelServiceProvider)->resetMixpanel();
  // No session from here on: every service made from the old one is dropped with its token.
  setState(AuthState::loading());
  ref.read(appRouteService)->refreshUser();
}

// A missing or unreadable minimum counts as 1: " 12 " gives 12, while "1.2" gives 1. Only a
// minimum above this build asks for an update; an equal one does not.
void AuthenticationNotifier::determineUpdate(const AppProperties& properties) {
  const QString text = properties.minAndroidVersion.value_or(QStringLiteral("1"));
  bool parsed = false;
  qint64 minimum = text.trimmed().toLongLong(&parsed, 10);
  if (!parsed) minimum = 1;
  if (minimum > kBuildNumber) ref.read(appRouteService)->setNeedUpdate();
}

QCoro::Task<> AuthenticationNotifier::createAccount(RegisterProps props) {
  auto self = platform::alive(this);
  // What a connected analytics client would learn about the new business; never the password.
  auto analytics = ref.read(mixpanelServiceProvider);
  // Sent before the request, so an attempt the backend refuses is tracked too.
  analytics->setUserProperty(QStringLiteral("email"), props.email);
  analytics->setUserProperty(QStringLiteral("business_name"), props.businessName);
  analytics->track(QStringLiteral("Sign Up"), {{QStringLiteral("type"), props.userType}});

  const QString path = QStringLiteral("/auth/signup");
  const std::optional<Json> body(props.toJson());
  const std::optional<QString> noToken;
  const ApiProvider client = api;
  const Json answer = co_await client.post(path, body, noToken, true);
  // The application properties are left out, so a sign-up never runs the update check.
  LoginResult result = readSignedIn(answer, props.password, false);
  if (!self) co_return;
  co_await storeSession(result);
  if (!self) co_return;
  cancelRetry();
  retryWaits_.reset();
  setState(AuthState::data(result.authData()));
  ref.read(appRouteService)->refreshUser();
}

// Works with or without a session: the token and the branch are simply absent when signed out.
QCoro::Task<> AuthenticationNotifier::startPasswordReset(QString email) {
  const QString path = QStringLiteral("/auth/resetPassword?email=") + ApiProvider::queryValue(email);
  const std::optional<Json> noBody;
  const std::optional<QString> token = sessionToken();
  const ApiProvider client = sessionApi();
  co_await client.post(path, noBody, token);
}

QCoro::Task<> AuthenticationNotifier::verifyOtpPassReset(QString code) {
  const QString path = QStringLiteral("/auth/validateToken?token=") + ApiProvider::queryValue(code);
  const std::optional<Json> noBody;
  const std::optional<QString> token = sessionToken();
  const ApiProvider client = sessionApi();
  co_await client.post(path, noBody, token);
}

// Takes the code again along with the new password; the state and the stored user are not touched
// here.
QCoro::Task<> AuthenticationNotifier::confirmNewPassword(QString code, QString newPassword) {
  const QString path = QStringLiteral("/auth/changePassword?token=") + ApiProvider::queryValue(code) +
                       QStringLiteral("&password=") + ApiProvider::queryValue(newPassword);
  const std::optional<Json> noBody;
  const std::optional<QString> token = sessionToken();
  const ApiProvider client = sessionApi();
  co_await client.post(path, noBody, token);
}

// A refused edit throws before init() runs. After an accepted one, init() signs in again to fetch
// the changed values, and since it catches a failed sign-in itself, that does not make the edit
// look failed.
QCoro::Task<> AuthenticationNotifier::postEdit(Json body) {
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/users/profile/edit");
  const std::optional<Json> request(std::move(body));
  const std::optional<QString> token = sessionToken();
  const ApiProvider client = sessionApi();
  co_await client.post(path, request, token);
  if (!self) co_return;
  co_await init();
}

QCoro::Task<> AuthenticationNotifier::updateUserProfile(QString firstName, QString lastName, QString phone) {
  Json body = Json::object();
  body["first_name"] = firstName;
  body["last_name"] = lastName;
  body["phone"] = phone;
  // The body is moved into postEdit()'s own parameter, so it lives as long as the returned task
  // needs it.
  return postEdit(std::move(body));
}

QCoro::Task<> AuthenticationNotifier::updateBusiness(QString businessAddress, QString businessName,
                                                      QString pharmacode) {
  Json body = Json::object();
  body["business_name"] = businessName;
  body["business_address"] = businessAddress;
  body["pharmacode"] = pharmacode;
  return postEdit(std::move(body));
}

QCoro::Task<> AuthenticationNotifier::updateBusinessLogo(QString logo) {
  Json body = Json::object();
  body["business_logo"] = logo;
  return postEdit(std::move(body));
}

// Ignored without a session. The choice lives in the state only: it is not written to the store,
// and the next sign-in publishes the branch in its answer.
void AuthenticationNotifier::changeBranch(const Branch& branch) {
  const AuthData* session = state().dataOrNull();
  if (!session) return;
  setState(AuthState::data(session->copyWith(branch)));
}
