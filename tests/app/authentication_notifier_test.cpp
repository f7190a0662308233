/*
 * Covers the life of a session in the authentication service: signing in by form or from stored
 * credentials, retries, edits, registration, password reset and sign-out. A test starts an
 * operation, answers the request it has already sent on the fake transport, then awaits the task
 * or drains the event loop. The service signs in by itself when it is created with a stored user,
 * so storeSession() has to come before the first auth(). Outcomes are read from the service's
 * state, the store and the route service.
 */
#include "app/modules/app/service/branch_notifier.h"
#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/router/app_route_service.h"
#include "category_log_capture.h"
#include "session_fixture.h"

#include <QUrlQuery>

#include <chrono>
#include <functional>

using platform::HttpHeaders;
using platform::testing::awaitTask;
using namespace session_testing;

namespace {

// The headers are compared as a whole, so a token or branch id sent without a session fails the
// test.
HttpHeaders anonymousHeaders() { return {{"Accept", "application/json"}, {"Content-Type", "application/json"}}; }
HttpHeaders sessionHeaders() {
  return {{"Accept", "application/json"},
          {"Content-Type", "application/json"},
          {"Authorization", "Bearer tok-1"},
          {"X-Branch-Id", "11"}};
}

class AuthenticationNotifierTest : public SessionTest {
 protected:
  std::shared_ptr<AppRouteService> routes() { return container().read(appRouteService); }

  // Counts the route service's notifications (each one rebuilds the router).
  int watchRoutes() {
    // Call this before the operation under test, since earlier notifications are not counted.
    container().watch(appRouteService, &receiver, [this] { ++routeNotices; });
    return routeNotices;
  }

  // Signs in through the sign-in screen's operation with the standard answer.
  void signIn() {
    // The task runs up to its request as soon as it is created, so there is something to answer
    // before it is awaited; awaiting first would wait for an answer nobody has given.
    auto task = auth()->newLogin(kEmail, kPassword);
    http->respondLast(200, bytes(signInAnswer()));
    awaitTask(std::move(task));
  }

  QObject receiver;
  int routeNotices = 0;
};

TEST_F(AuthenticationNotifierTest, SignInSendsTheCredentialsStoresTheSessionAndEntersTheApplication) {
  watchRoutes();
  CategoryLog storeLog("NoSQLDb");
  auto task = auth()->newLogin(kEmail, kPassword);

  ASSERT_EQ(http->requests().size(), 1);
  const auto& sent = http->lastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url.toEncoded(), backend("/auth/login?agent"));
  EXPECT_EQ(sent.headers, anonymousHeaders());
  EXPECT_EQ(sent.body, R"({"email":"amina@uzima.example","password":"Dawa&Pesa=2024"})");

  // The answer brings a password of its own to show that the typed one is kept; the stored
  // password is what a later silent sign-in sends again.
  http->respondLast(200, bytes(signInAnswer([](Json& a) { a["password"] = "from-the-backend"; })));
  awaitTask(std::move(task));

  EXPECT_EQ(storeLog.texts(), QStringList({"Updating auth details result = true", "Updating user settings result = true",
                                           "Updating user branch and business result = true"}));
  ASSERT_TRUE(auth()->state().hasData());
  const AuthData& session = *auth()->state().dataOrNull();
  EXPECT_EQ(session.user.password, kPassword);  // the typed one
  EXPECT_EQ(session.tokenData.accessToken, kToken);
  EXPECT_EQ(session.branch.id, 11);
  EXPECT_EQ(session.userSettings.roles, QStringList{"ALL"});
  EXPECT_EQ(store().user(), session.user);
  EXPECT_EQ(store().userSettings(), session.userSettings);
  EXPECT_EQ(store().branch(), session.branch);
  // Three records are written but the router is told once.
  EXPECT_EQ(routeNotices, 1);
  EXPECT_EQ(routes()->user(), session.user);
}

TEST_F(AuthenticationNotifierTest, AFailedSignInChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(platform::FakeHttpTransport&)> answer;
  };
  // The last row is a 200 that fails while it is being read, so a partly read answer must leave no
  // trace either.
  const Case cases[] = {
      {"refused", [](auto& http) { http.respondLast(401, R"({"message":"Invalid email or password"})"); }},
      {"no network", [](auto& http) { http.failSocket(int(http.requests().size()) - 1); }},
      {"answer without phone",
       [](auto& http) { http.respondLast(200, bytes(signInAnswer([](Json& a) { a.erase("phone"); }))); }},
  };
  watchRoutes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = auth()->newLogin(kEmail, kPassword);
    c.answer(*http);
    EXPECT_ANY_THROW(awaitTask(std::move(task)));
    // Still loading rather than an error: a sign-in from the form reports its failure through the
    // thrown exception, and the state stays as it was.
    EXPECT_TRUE(auth()->state().isLoading());
    EXPECT_EQ(store().user(), std::nullopt);
    EXPECT_EQ(routeNotices, 0);
  }
}

TEST_F(AuthenticationNotifierTest, AStoredUserSignsInSilentlyWhenTheServiceIsCreated) {
  storeSession();
  // Created after storeSession(), so the three texts counted below belong to the sign-in and not
  // to the preparation.
  CategoryLog storeLog("NoSQLDb");
  auto notifier = auth();
  ASSERT_EQ(http->requests().size(), 1);
  EXPECT_EQ(http->lastRequest().body, R"({"email":"amina@uzima.example","password":"Dawa&Pesa=2024"})");
  EXPECT_TRUE(notifier->state().isLoading());

  http->respondLast(200, bytes(signInAnswer([](Json& a) { a["first_name"] = "Amina B."; })));
  ASSERT_TRUE(notifier->state().hasData());
  EXPECT_EQ(notifier->state().dataOrNull()->user.firstName, "Amina B.");
  EXPECT_EQ(store().user()->firstName, "Amina B.");
  EXPECT_EQ(storeLog.texts().size(), 3);
  EXPECT_FALSE(routes()->needUpdate());
}

TEST_F(AuthenticationNotifierTest, ARefusedStoredPasswordSignsOut) {
  storeSession();
  watchRoutes();
  // The stored user already counts as signed in for routing before the backend has answered, so a
  // refusal has something to take back.
  ASSERT_TRUE(routes()->user().has_value());
  auto notifier = auth();
  http->respondLast(401, "Bad credentials");
  platform::testing::drainEvents();

  EXPECT_EQ(store().user(), std::nullopt);
  EXPECT_EQ(store().userSettings(), std::nullopt);
  EXPECT_EQ(store().branch(), std::nullopt);
  EXPECT_EQ(routeNotices, 1);
  EXPECT_EQ(routes()->user(), std::nullopt);
  // A refusal ends in loading, the state without a session, whereas the failures in the next test
  // end in an error.
  EXPECT_TRUE(notifier->state().isLoading());
  EXPECT_EQ(http->requests().size(), 1);  // and nothing went to an analytics service
}

// A 401 wipes the store, as the test above shows; the failures listed here say nothing about the
// password, so the session must survive them for the next attempt.
TEST_F(AuthenticationNotifierTest, AnyOtherSilentSignInFailureKeepsTheStoredSessionAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(platform::FakeHttpTransport&)> answer;
    const char* text;
  };
  const Case cases[] = {
      {"no network", [](auto& http) { http.failSocket(0); }, "No Internet connection"},
      {"server fault", [](auto& http) { http.respond(0, 500, "oops"); },
       "Error occured while Communication with Server with StatusCode : 500"},
      {"rejected", [](auto& http) { http.respond(0, 400, "{}"); }, "Unable to login"},
      {"unreadable answer", [](auto& http) { http.respond(0, 200, bytes(signInAnswer([](Json& a) { a["roles"] = 5; }))); },
       "Unable to login"},
  };
  storeSession();
  // The raw stored value is compared, so a rewrite with changed content would show even if it
  // still parsed.
  const QVariant storedBefore = *store().preferences().value(NoSQLDb::authKey());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A transport of its own makes this start's sign-in request number 0, which the answers in the
    // table rely on.
    auto backendOfThisStart = std::make_shared<platform::FakeHttpTransport>();
    // The new scope has its own services but reads the same stored session as the fixture.
    ProviderScope start;  // a fresh start of the application
    start.container().overrideWithValue(httpTransportProvider,
                                        std::static_pointer_cast<platform::HttpTransport>(backendOfThisStart));
    QObject watcher;
    int notices = 0;
    start.container().watch(appRouteService, &watcher, [&] { ++notices; });
    auto notifier = start.container().read(authenticationServiceProvider);
    c.answer(*backendOfThisStart);
    platform::testing::drainEvents();

    // Not loading for ever: the pages waiting for the session can tell why, and it is tried again.
    EXPECT_TRUE(notifier->state().hasError());
    EXPECT_EQ(notifier->state().errorMessage(), c.text);
    // Exactly one retry, with the first wait of 5 s. The timers are shared by the whole table, so
    // a retry left over from an earlier row's scope would show up here.
    EXPECT_EQ(timers.pending(), QList<std::chrono::milliseconds>{std::chrono::seconds(5)});
    EXPECT_EQ(*store().preferences().value(NoSQLDb::authKey()), storedBefore);
    EXPECT_TRUE(store().userSettings().has_value());
    EXPECT_TRUE(store().branch().has_value());
    EXPECT_EQ(notices, 0);
  }
}

TEST_F(AuthenticationNotifierTest, AnOfflineStartTriesAgainWithGrowingWaitsUntilItSignsIn) {
  using namespace std::chrono_literals;
  storeSession();
  auto notifier = auth();
  QList<std::chrono::milliseconds> waits;
  // Eight failures in a row: the wait doubles from 5 s up to 160 s, and the next doubling, 320 s,
  // is cut to the ceiling of 300 s and stays there.
  for (int attempt = 0; attempt < 8; ++attempt) {
    ASSERT_EQ(http->requests().size(), attempt + 1);
    http->failSocket(attempt);
    ASSERT_EQ(timers.pending().size(), 1);
    const auto wait = timers.pending().front();
    waits << wait;
    // Stopping 1 ms short and then adding it pins down the moment of each attempt.
    timers.advance(wait - 1ms);
    EXPECT_EQ(http->requests().size(), attempt + 1);  // not a moment early
    timers.advance(1ms);
  }
  EXPECT_EQ(waits, (QList<std::chrono::milliseconds>{5s, 10s, 20s, 40s, 80s, 160s, 300s, 300s}));
  EXPECT_EQ(http->lastRequest().body, R"({"email":"amina@uzima.example","password":"Dawa&Pesa=2024"})");
  // The ninth request is under way, yet the error stays visible: an automatic attempt does not
  // return the state to loading, as retrySignIn() does.
  EXPECT_TRUE(notifier->state().hasError());

  http->respondLast(200, bytes(signInAnswer()));
  platform::testing::drainEvents();
  ASSERT_TRUE(notifier->state().hasData());
  EXPECT_EQ(notifier->state().dataOrNull()->tokenData.accessToken, kToken);
  EXPECT_TRUE(timers.pending().isEmpty());
  // An hour is well past the longest wait, so a forgotten retry would send a tenth request.
  timers.advance(1h);
  EXPECT_EQ(http->requests().size(), 9);
}

TEST_F(AuthenticationNotifierTest, ARefusalWhileTryingAgainSignsOutAndStopsTrying) {
  storeSession();
  watchRoutes();
  auto notifier = auth();
  http->failSocket(0);
  timers.advance(std::chrono::seconds(5));
  ASSERT_EQ(http->requests().size(), 2);
  http->respondLast(401, "Bad credentials");
  platform::testing::drainEvents();

  EXPECT_EQ(store().user(), std::nullopt);
  EXPECT_EQ(routeNotices, 1);
  EXPECT_TRUE(timers.pending().isEmpty());
  notifier->retrySignIn();  // nothing stored to sign in with any more
  EXPECT_EQ(http->requests().size(), 2);
}

TEST_F(AuthenticationNotifierTest, RetryingNowSignsInAtOnceOnlyWhenThereIsNoSessionAndNoAttemptUnderWay) {
  storeSession();
  auto notifier = auth();
  QObject watcher;
  QList<bool> loadingSeen;
  // Watching starts after creation, so the initial loading is not recorded. The three entries are
  // the error after the failed attempt, the loading of the manual retry and the data; the two
  // retrySignIn() calls that do nothing add none.
  container().watch(authenticationServiceProvider, &watcher, [&] { loadingSeen << notifier->state().isLoading(); });
  http->failSocket(0);
  ASSERT_TRUE(notifier->state().hasError());

  notifier->retrySignIn();
  EXPECT_EQ(http->requests().size(), 2);
  EXPECT_TRUE(notifier->state().isLoading());  // the pages wait again
  EXPECT_TRUE(timers.pending().isEmpty());     // the scheduled attempt is this one
  notifier->retrySignIn();
  EXPECT_EQ(http->requests().size(), 2);  // one attempt at a time

  http->respondLast(200, bytes(signInAnswer()));
  platform::testing::drainEvents();
  ASSERT_TRUE(notifier->state().hasData());
  notifier->retrySignIn();
  EXPECT_EQ(http->requests().size(), 2);
  EXPECT_EQ(loadingSeen, (QList<bool>{false, true, false}));
}

TEST_F(AuthenticationNotifierTest, ASilentSignInAsksForAnUpdateOnlyAboveTheBuildNumber) {
  struct Case {
    std::optional<const char*> minimum;
    bool needUpdate;
  };
  // "26" asks and "25" does not, so the running build counts as 25 and an equal minimum is enough.
  // Text that is not a whole number, or no value, asks for nothing instead of failing the sign-in.
  const Case cases[] = {{"26", true}, {"25", false}, {"1.0.7", false}, {"soon", false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minimum.value_or("missing"));
    // A scope for each row, so that an update asked for in one row cannot linger in the next.
    ProviderScope run;
    run.container().overrideWithValue(httpTransportProvider, std::static_pointer_cast<platform::HttpTransport>(http));
    storeSession();
    auto notifier = run.container().read(authenticationServiceProvider);
    http->respondLast(200, bytes(signInAnswer([&](Json& a) {
                        if (c.minimum) a["appProperties"]["min_android_version"] = *c.minimum;
                        else a.erase("appProperties");
                      })));
    EXPECT_TRUE(notifier->state().hasData());
    EXPECT_EQ(run.container().read(appRouteService)->needUpdate(), c.needUpdate);
  }
}

TEST_F(AuthenticationNotifierTest, AFreshSignInNeverAsksForAnUpdate) {
  auto task = auth()->newLogin(kEmail, kPassword);
  // 30 is above the build and would ask for an update in a silent sign-in; a typed sign-in does
  // not act on it.
  http->respondLast(200, bytes(signInAnswer([](Json& a) { a["appProperties"]["min_android_version"] = "30"; })));
  awaitTask(std::move(task));
  EXPECT_FALSE(routes()->needUpdate());
}

TEST_F(AuthenticationNotifierTest, SignOutClearsTheStoreDropsTheSessionAndLeavesTheApplication) {
  signIn();
  watchRoutes();
  QObject watcher;
  container().watch(branchesServiceProvider, &watcher, [] {});
  ASSERT_TRUE(container().read(branchesServiceProvider)->hasSession());
  EXPECT_TRUE(container().read(mixpanelServiceProvider)->state().isLoading());  // no analytics client
  // Sign-out is local: this count must not grow.
  const auto sent = http->requests().size();
  awaitTask(auth()->logout());
  EXPECT_EQ(store().user(), std::nullopt);
  EXPECT_EQ(routes()->user(), std::nullopt);
  EXPECT_EQ(routeNotices, 1);
  EXPECT_TRUE(auth()->state().isLoading());
  EXPECT_FALSE(container().read(branchesServiceProvider)->hasSession());  // made anew, without the old token
  EXPECT_EQ(http->requests().size(), sent);
}

TEST_F(AuthenticationNotifierTest, PasswordResetCallsCarryEncodedQueryValues) {
  const QString email = QStringLiteral("a+b@uzima.example");
  const QString password = QStringLiteral("n3w&pass=word +%");
  struct Case {
    // Held as functions so that each call starts inside the loop, after autoRespond() has been set
    // up.
    std::function<QCoro::Task<>()> run;
    QByteArray url;
    QString key, value;
  };
  // The values hold characters with a meaning in a query. An unescaped + may be read as a space, &
  // would begin a new parameter and % would begin an escape, so they travel as %2B, %26 and %25.
  const Case cases[] = {
      {[&] { return auth()->startPasswordReset(email); }, backend("/auth/resetPassword?email=a%2Bb%40uzima.example"),
       "email", email},
      {[&] { return auth()->verifyOtpPassReset("042 917"); }, backend("/auth/validateToken?token=042%20917"), "token",
       "042 917"},
      {[&] { return auth()->confirmNewPassword("042917", password); },
       backend("/auth/changePassword?token=042917&password=n3w%26pass%3Dword%20%2B%25"), "password", password},
  };
  http->autoRespond(200, R"({"message":"ok"})");
  for (const auto& c : cases) {
    awaitTask(c.run());
    const auto& sent = http->lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url.toEncoded(), c.url);
    EXPECT_EQ(QUrlQuery(sent.url).queryItemValue(c.key, QUrl::FullyDecoded), c.value);
    EXPECT_EQ(sent.headers, anonymousHeaders());
    EXPECT_TRUE(sent.body.isEmpty());
  }
  EXPECT_TRUE(auth()->state().isLoading());

  http->autoRespond(400, R"({"message":"Invalid code"})");
  EXPECT_THROW(awaitTask(auth()->verifyOtpPassReset("000000")), BadRequestException);
}

TEST_F(AuthenticationNotifierTest, PasswordResetWithASessionSendsItsToken) {
  signIn();
  http->autoRespond(200, "{}");
  awaitTask(auth()->startPasswordReset(kEmail));
  EXPECT_EQ(http->lastRequest().headers, sessionHeaders());
}

TEST_F(AuthenticationNotifierTest, EditsPostWithTheSessionThenSignInAgain) {
  signIn();
  struct Case {
    std::function<QCoro::Task<>()> run;
    QByteArray body;
  };
  // updateBusiness() takes the address before the name, as the expected body shows.
  const Case cases[] = {
      {[&] { return auth()->updateUserProfile("Amina", "Achieng", "0700000001"); },
       R"({"first_name":"Amina","last_name":"Achieng","phone":"0700000001"})"},
      {[&] { return auth()->updateBusiness("Kenyatta Avenue", "Uzima Plus", "PH-77"); },
       R"({"business_name":"Uzima Plus","business_address":"Kenyatta Avenue","pharmacode":"PH-77"})"},
      {[&] { return auth()->updateBusinessLogo("https://cdn.test/logo.png"); },
       R"({"business_logo":"https://cdn.test/logo.png"})"},
  };
  int round = 0;
  for (const auto& c : cases) {
    // A new name in each round proves that the state comes from that round's sign-in and not from
    // the one before.
    const QString name = QStringLiteral("Amina %1").arg(++round);
    auto task = c.run();
    // Checked before the answer is given, because a successful edit sends a sign-in, which then
    // becomes the last request. The task ends after that second answer.
    const auto& edit = http->lastRequest();
    EXPECT_EQ(edit.url.toEncoded(), backend("/users/profile/edit"));
    EXPECT_EQ(edit.headers, sessionHeaders());
    EXPECT_EQ(edit.body, c.body);
    http->respondLast(200, R"({"message":"Profile updated"})");

    EXPECT_EQ(http->lastRequest().url.toEncoded(), backend("/auth/login?agent"));
    http->respondLast(200, bytes(signInAnswer([&](Json& a) { a["first_name"] = name.toStdString(); })));
    awaitTask(std::move(task));
    EXPECT_EQ(auth()->state().dataOrNull()->user.firstName, name);
  }
}

TEST_F(AuthenticationNotifierTest, ARefusedEditFailsWithoutSigningInAgain) {
  signIn();
  auto task = auth()->updateBusiness("x", "y", "z");
  http->respondLast(403, R"({"message":"Forbidden"})");
  EXPECT_THROW(awaitTask(std::move(task)), UnauthorisedException);
  // The first sign-in and the edit; a third request would be a sign-in after the refusal.
  EXPECT_EQ(http->requests().size(), 2);
}

TEST_F(AuthenticationNotifierTest, RegistrationSignsTheOwnerInAndLogsTheAnswerMasked) {
  watchRoutes();
  CategoryLog apiLog("ApiProvider");
  RegisterProps form{"Amina", "Otieno", kEmail, "0712345678", "Uzima Pharmacy", "Moi Avenue", "PHARMACY", "Kenya",
                     kPassword};
  auto task = auth()->createAccount(form);
  const auto& sent = http->lastRequest();
  EXPECT_EQ(sent.url.toEncoded(), backend("/auth/signup"));
  EXPECT_EQ(sent.headers, anonymousHeaders());
  EXPECT_EQ(sent.body, bytes(form.toJson()));
  http->respondLast(200, bytes(signInAnswer()));
  awaitTask(std::move(task));

  ASSERT_EQ(apiLog.messages.size(), 1);
  // The answer holds the access token, which must not end up in the log.
  EXPECT_FALSE(apiLog.messages[0].second.contains(kToken));
  EXPECT_TRUE(auth()->state().hasData());
  EXPECT_EQ(store().user()->password, kPassword);
  EXPECT_EQ(routeNotices, 1);
  EXPECT_EQ(http->requests().size(), 1);  // the analytics hooks send nothing
}

TEST_F(AuthenticationNotifierTest, ChangeBranchReplacesOnlyTheBranchOfASession) {
  Branch westlands;
  westlands.id = 12;
  westlands.name = QStringLiteral("Westlands");
  // Without a session there is no branch to replace, so the call is ignored.
  auth()->changeBranch(westlands);
  EXPECT_TRUE(auth()->state().isLoading());

  signIn();
  // Copied, because changeBranch() replaces the data this would otherwise point to.
  const AuthData before = *auth()->state().dataOrNull();
  auth()->changeBranch(westlands);
  const AuthData after = *auth()->state().dataOrNull();
  EXPECT_EQ(after.branch, westlands);
  EXPECT_EQ(after.user, before.user);
  EXPECT_EQ(after.tokenData, before.tokenData);
  EXPECT_EQ(store().branch()->id, 11);  // a restart returns to the branch the sign-in names
}

TEST_F(AuthenticationNotifierTest, AnAnswerArrivingAfterTheServiceIsGoneTouchesNothing) {
  storeSession();
  // Held by pointer so the services can be destroyed while their request is pending; the fixture's
  // transport outlives them and can still answer.
  auto scope = std::make_unique<ProviderScope>();
  scope->container().overrideWithValue(httpTransportProvider, std::static_pointer_cast<platform::HttpTransport>(http));
  scope->container().read(authenticationServiceProvider);
  ASSERT_EQ(http->pendingCount(), 1);
  scope.reset();
  platform::testing::drainEvents();
  http->respondLast(200, bytes(signInAnswer([](Json& a) { a["first_name"] = "Later"; })));
  EXPECT_EQ(store().user()->firstName, "Amina");
}

}  // namespace
