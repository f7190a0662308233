/*
 * Drives the sign-in page with typed text and simulated mouse clicks while a fake HTTP transport
 * stands in for the backend. The fixture shows a fresh page for each test and collects the
 * locations it asks to navigate to. A test fills and submits the form with logIn(), answers the
 * waiting request through http, then lets the event loop run until the overlay closes or the
 * session appears. The result is spread over the toast, the store and the authentication service,
 * whose loading state here means that nobody is signed in.
 */
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/authentication/view/authentication_page.h"
#include "app/router/app_route_service.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/auth_ui/ui_welcome_splash.h"
#include "session_fixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace session_testing;

namespace {

// QDesktopServices calls its handler as a slot looked up by name, so this has to be a QObject with
// Q_OBJECT, and the moc output is included at the end of the file.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

class AuthenticationPageTest : public SessionTest {
 protected:
  void SetUp() override {
    page = std::make_unique<AuthenticationPage>([this](const QString& location) { pushed << location; });
    page->resize(1280, 800);
    page->show();
    // Clicks need a window that is on screen; a fatal failure in SetUp() also keeps the test body
    // from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  }

  SignInSection* form() const { return page->screen()->signInSection(); }

  // Returns with the request still unanswered, or with none sent when a field is refused, so the
  // caller decides how the backend replies.
  void logIn(const QString& email, const QString& password) {
    form()->emailField()->setText(email);
    form()->passwordField()->setText(password);
    QTest::mouseClick(form()->logInButton(), Qt::LeftButton);
  }

  // The text of the toast on screen, or none.
  std::optional<QString> toast() const {
    // A newer toast replaces the older one, which is deleted from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = page->findChild<QLabel*>("ToastText");
    if (!text) return std::nullopt;
    return text->text();
  }

  int overlays() const { return openLoadingCount(page.get()); }

  QStringList pushed;
  // Declared after pushed so that it is destroyed first: its navigation callback writes to pushed.
  std::unique_ptr<AuthenticationPage> page;
};

}  // namespace

TEST_F(AuthenticationPageTest, InvalidFieldsShowTheirMessagesAndSendNothing) {
  // Each row breaks one rule and keeps the other field valid; "12345" is one character short of
  // the six required.
  const struct {
    const char* email;
    const char* password;
    const char* field;
    const char* message;
  } cases[] = {
      {"", "Dawa&Pesa=2024", "EmailField", "Please enter a valid email"},
      {"amina@uzima.example", "12345", "PasswordField", "Password must have at least 6 characters"},
  };
  for (const auto& c : cases) {
    logIn(c.email, c.password);
    EXPECT_EQ(page->findChild<UITextFormField*>(c.field)->errorText(), c.message) << c.field;
  }
  EXPECT_TRUE(http->requests().isEmpty());
  EXPECT_EQ(overlays(), 0);
}

TEST_F(AuthenticationPageTest, SignsInWithTheTrimmedEmailUnderTheLoadingOverlay) {
  logIn("  amina@uzima.example \t", kPassword);
  ASSERT_EQ(http->requests().size(), 1);
  EXPECT_EQ(http->lastRequest().url.toEncoded(), backend("/auth/login?agent"));
  EXPECT_EQ(http->lastRequest().body, R"({"email":"amina@uzima.example","password":"Dawa&Pesa=2024"})");
  EXPECT_EQ(overlays(), 1);

  http->respondLast(200, bytes(signInAnswer()));
  auto auth = container().read(authenticationServiceProvider);
  ASSERT_TRUE(QTest::qWaitFor([&] { return auth->state().hasData(); }));
  EXPECT_EQ(auth->state().dataOrNull()->user.email, kEmail);
  EXPECT_EQ(store().user()->email, kEmail);
  EXPECT_FALSE(toast().has_value());
}

TEST_F(AuthenticationPageTest, PasswordGoesAsTyped) {
  // Unlike the email, the password keeps its outer spaces, since they can be part of it.
  logIn(kEmail, "  spaced out ");
  ASSERT_EQ(http->requests().size(), 1);
  EXPECT_EQ(http->lastRequest().body, R"({"email":"amina@uzima.example","password":"  spaced out "})");
}

TEST_F(AuthenticationPageTest, AFailedSignInClosesTheOverlayAndSaysWhy) {
  // 401 and 403 give one fixed text and drop the backend's message, while the other failures start
  // with "Unable to login" and add a second line when the answer is JSON with a message, as 400
  // and 429 do here. A 200 that cannot be parsed counts as a failure too.
  const struct {
    const char* name;
    std::function<void(platform::FakeHttpTransport&)> answer;
    const char* toast;
  } cases[] = {
      {"wrong password", [](auto& http) { http.respondLast(401, R"({"message":"Bad credentials"})"); },
       "Invalid email or password"},
      {"refused account", [](auto& http) { http.respondLast(403); }, "Invalid email or password"},
      {"no network", [](auto& http) { http.failSocket(http.requests().size() - 1); }, "Unable to login"},
      {"server failure", [](auto& http) { http.respondLast(500); }, "Unable to login"},
      {"bad request", [](auto& http) { http.respondLast(400, R"({"message":"no"})"); }, "Unable to login\nno"},
      {"too many attempts",
       [](auto& http) { http.respondLast(429, R"({"message":"Too many failed sign-ins. Try again in 15 minutes."})"); },
       "Unable to login\nToo many failed sign-ins. Try again in 15 minutes."},
      {"a proxy's page", [](auto& http) { http.respondLast(502, "<html>Bad gateway</html>"); }, "Unable to login"},
      {"unreadable answer", [](auto& http) { http.respondLast(200, "<html>"); }, "Unable to login"},
  };
  for (const auto& c : cases) {
    logIn(kEmail, kPassword);
    ASSERT_EQ(overlays(), 1) << c.name;
    c.answer(*http);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlays() == 0; })) << c.name;
    EXPECT_EQ(toast(), c.toast) << c.name;
    // Nothing was stored, so the next start still shows the sign-in screen.
    EXPECT_FALSE(store().user().has_value()) << c.name;
    EXPECT_TRUE(container().read(authenticationServiceProvider)->state().isLoading()) << c.name;
  }
}

TEST_F(AuthenticationPageTest, ASessionTheStoreCannotKeepIsNoSignInAndTheToastNamesTheFolder) {
  // The settings folder became unusable after start-up (a file now stands where it was).
  const QString folder = store().preferences().directory();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  // A plain file at the folder's path stops the folder from being created again, so the backend
  // accepts the sign-in but saving it fails.
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QObject watcher;
  int routeNotices = 0;
  container().watch(appRouteService, &watcher, [&] { ++routeNotices; });

  logIn(kEmail, kPassword);
  http->respondLast(200, bytes(signInAnswer()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return overlays() == 0; }));
  EXPECT_EQ(toast(), "Unable to login\nCannot write to the settings folder " + QDir::toNativeSeparators(folder));
  EXPECT_TRUE(container().read(authenticationServiceProvider)->state().isLoading());
  EXPECT_EQ(routeNotices, 0);  // still on the sign-in screen, and the user knows why
  QFile::remove(folder);
}

TEST_F(AuthenticationPageTest, ForgotPasswordAndJoinOpenOnTopAndTheLegalPagesOpenInTheBrowser) {
  UrlRecorder browser;
  // Both schemes are caught, so the clicks reach the recorder whichever of them marketingSite
  // uses.
  QDesktopServices::setUrlHandler("http", &browser, "open");
  QDesktopServices::setUrlHandler("https", &browser, "open");
  QTest::mouseClick(form()->forgotPasswordButton(), Qt::LeftButton);
  QTest::mouseClick(form()->joinButton(), Qt::LeftButton);
  QTest::mouseClick(page->findChild<QLabel*>("TermsLink"), Qt::LeftButton);
  QTest::mouseClick(page->findChild<QLabel*>("PrivacyLink"), Qt::LeftButton);
  // Handlers are registered for the whole process, so they are removed before an ASSERT below can
  // leave the test early.
  QDesktopServices::unsetUrlHandler("http");
  QDesktopServices::unsetUrlHandler("https");

  EXPECT_EQ(pushed, QStringList({"/login/forgot_password", "/login/join"}));
  const QString site = AppConfig::instance().marketingSite;
  ASSERT_EQ(browser.opened.size(), 2);
  EXPECT_EQ(browser.opened[0].toString(), site + "/terms-and-conditions");
  EXPECT_EQ(browser.opened[1].toString(), site + "/privacy");
  EXPECT_TRUE(http->requests().isEmpty());
}

TEST_F(AuthenticationPageTest, APageClosedDuringTheSignInIsLeftAlone) {
  logIn(kEmail, kPassword);
  page.reset();  // the navigation was rebuilt meanwhile
  // The refusal arrives when the page that would show it is gone; the flush of deferred deletions
  // then brings out a late use of it.
  http->respondLast(401);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SUCCEED();  // no toast shown on a destroyed page, no crash
}

#include "auth_page_test.moc"
