#include "app/modules/authentication/service/authentication_notifier.h"

#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/local_storage/storage.h"
#include "app/router/app_route_service.h"
#include "configuration/src/json_write.h"
#include "platform/launch.h"
#include "platform/lifetime.h"

#include <QDebug>

#include <utility>

namespace {

NoSQLDb& store() { return LocalStorage::instance().nosql(); }

// The parts of a sign-in or sign-up answer, converted in the order the answer is read.
LoginResult readSignedIn(const Json& answer, const QString& typedPassword, bool withAppProperties) {
  expectObject(answer);
  LoginResult result;
  result.user = SelvarinexUser::fromMap(answer, typedPassword);
  result.userSettings = UserSettings::fromJson(answer);
  result.branch = Branch::fromApiJson(answer);
  if (withAppProperties) result.appProperties = appPropertiesFromApi(answer);
  result.tokenData = AuthToken::fromJson(answer);
  return result;
}

}  // namespace

AuthenticationNotifier::AuthenticationNotifier(Ref ref)
    : Notifier(AuthState::loading()), ref(std::move(ref)), api(ApiProvider::fromRegistry(this->ref)) {
  if (store().user()) platform::launch(init(), "silent sign-in");
}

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
  const ApiProvider client = api;
  const Json answer = co_await client.post(path, request);
  co_return readSignedIn(answer, password, true);
}

QCoro::Task<> AuthenticationNotifier::storeSession(LoginResult result) {
  co_await store().updateUser(result.user);
  co_await store().updateUserSettings(result.userSettings);
  co_await store().updateBranchAndBusiness(result.branch);
}

QCoro::Task<> AuthenticationNotifier::init() {
  auto self = platform::alive(this);
  const std::optional<SelvarinexUser> stored = store().user();
  if (!stored) co_return;
  bool refused = false;
  try {
    const LoginResult result = co_await login(stored->email, stored->password);
    if (!self) co_return;
    const AuthData session = result.authData();
    setState(AuthState::data(session));
    co_await storeSession(result);
    if (!self) co_return;
    ref.read(mixpanelServiceProvider)->sessionStarted(session);
    if (result.appProperties) determineUpdate(*result.appProperties);
  } catch (const UnauthorisedException&) {
    refused = true;
  } catch (...) {
    // No network, a server fault or an answer we cannot read: keep what we have, the stored names
    // still show, and the next start tries again.
    qWarning().noquote() << "Silent sign-in failed:" << platform::describeException(std::current_exception());
  }
  // The stored password no longer works (changed elsewhere): sign out.
  if (refused && self) co_await logout();
}

QCoro::Task<> AuthenticationNotifier::newLogin(QString email, QString password) {
  auto self = platform::alive(this);
  const LoginResult result = co_await login(email, password);
  if (!self) co_return;
  co_await storeSession(result);
  if (!self) co_return;
  setState(AuthState::data(result.authData()));
  ref.read(appRouteService)->refreshUser();
}

QCoro::Task<> AuthenticationNotifier::logout() {
  auto self = platform::alive(this);
  co_await store().deleteUser();
  if (!self) co_return;
  ref.read(mixpanelServiceProvider)->resetMixpanel();
  ref.read(appRouteService)->refreshUser();
}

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
  analytics->setUserProperty(QStringLiteral("email"), props.email);
  analytics->setUserProperty(QStringLiteral("business_name"), props.businessName);
  analytics->track(QStringLiteral("Sign Up"), {{QStringLiteral("type"), props.userType}});

  const QString path = QStringLiteral("/auth/signup");
  const std::optional<Json> body(props.toJson());
  const std::optional<QString> noToken;
  const ApiProvider client = api;
  const Json answer = co_await client.post(path, body, noToken, true);
  LoginResult result = readSignedIn(answer, props.password, false);
  if (!self) co_return;
  co_await storeSession(result);
  if (!self) co_return;
  setState(AuthState::data(result.authData()));
  ref.read(appRouteService)->refreshUser();
}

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

QCoro::Task<> AuthenticationNotifier::confirmNewPassword(QString code, QString newPassword) {
  const QString path = QStringLiteral("/auth/changePassword?token=") + ApiProvider::queryValue(code) +
                       QStringLiteral("&password=") + ApiProvider::queryValue(newPassword);
  const std::optional<Json> noBody;
  const std::optional<QString> token = sessionToken();
  const ApiProvider client = sessionApi();
  co_await client.post(path, noBody, token);
}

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

void AuthenticationNotifier::changeBranch(const Branch& branch) {
  const AuthData* session = state().dataOrNull();
  if (!session) return;
  setState(AuthState::data(session->copyWith(branch)));
}
