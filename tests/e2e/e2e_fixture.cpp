/*
 * Brings up one backend and a proxy in front of it for the whole binary, and gives each test its
 * own provider scope and storage directory. The server must start first because the proxy needs
 * its port, and the proxy's address must be in the environment before AppConfig is first read.
 * Both are held in function-local slots that the gtest environment fills and empties. A test's
 * SetUp checks the slots before its body uses them, and its destructor clears the lies, drops the
 * scope and drains pending events.
 */
#include "e2e_fixture.h"

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/environment.h"
#include "platform/testing/await_task.h"

#include <QDir>
#include <QTest>

namespace e2e {
namespace {

std::unique_ptr<ServerProcess>& serverSlot() {
  static std::unique_ptr<ServerProcess> instance;
  return instance;
}

std::unique_ptr<LyingProxy>& proxySlot() {
  static std::unique_ptr<LyingProxy> instance;
  return instance;
}

QString proxyApiBase() { return QStringLiteral("http://127.0.0.1:%1/api").arg(proxySlot()->port()); }

// Starts the server and its proxy and points the application's settings at the proxy before anything
// reads them.
class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("SELVARINEX_HOME", settingsDir_.path().toUtf8());  // no developer's own overrides file
    serverSlot() = std::make_unique<ServerProcess>();
    // Nothing is asserted here: the proxy slot stays empty and each test's SetUp reports the
    // failure.
    if (!serverSlot()->isRunning()) return;
    proxySlot() = std::make_unique<LyingProxy>(serverSlot()->port());
    if (proxySlot()->isListening()) qputenv("SELVARINEX_BASE_URL", proxyApiBase().toUtf8());
  }
  void TearDown() override {
    // The proxy goes first, since its destructor waits for exchanges that may still be talking to
    // the server.
    proxySlot().reset();
    serverSlot().reset();
  }

 private:
  QTemporaryDir settingsDir_;
};

// gtest owns registered environments.
[[maybe_unused]] ::testing::Environment* const kServerEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

}  // namespace

ServerProcess& server() { return *serverSlot(); }

LyingProxy& proxy() { return *proxySlot(); }

bool waitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 30'000); }

EndToEndTest::EndToEndTest() {
  // The store is opened before the scope exists, so providers created in the scope find this
  // test's directory.
  LocalStorage::instance().openAt(storeDir_.path());
  scope_ = std::make_unique<ProviderScope>();
}

void EndToEndTest::SetUp() {
  ASSERT_TRUE(serverSlot() && serverSlot()->isRunning())
      << "the server is not running: " << (serverSlot() ? serverSlot()->failureText().toStdString() : "");
  ASSERT_TRUE(proxySlot() && proxySlot()->isListening()) << "the proxy could not listen";
  ASSERT_EQ(AppConfig::instance().baseUrl, proxyApiBase()) << "the settings were read before the server started";
}

EndToEndTest::~EndToEndTest() {
  // The slot can be empty here, because the fixture is destroyed even when SetUp stopped the test.
  if (proxySlot()) proxySlot()->tellTheTruth();
  scope_.reset();
  platform::testing::drainEvents();
}

void EndToEndTest::restart() {
  // The old scope and its pending events go before the store is reopened, so they do not run into
  // the new registry.
  scope_.reset();
  platform::testing::drainEvents();
  LocalStorage::instance().openAt(storeDir_.path());
  scope_ = std::make_unique<ProviderScope>();
}

// Gives 0 when nobody is signed in or the branch has no stock lines.
qint64 EndToEndTest::firstStockLineId() {
  const AuthData* session = container().read(authenticationServiceProvider)->state().dataOrNull();
  if (!session) return 0;
  const ApiProvider api(AppConfig::instance().baseUrl, container().read(httpTransportProvider), session->branch.id);
  const Json lines = platform::testing::awaitTask(api.get(QStringLiteral("/stock"), session->tokenData.accessToken));
  return lines.empty() ? 0 : lines.at(0).at("id").get<qint64>();
}

void keepPictures(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  for (const bool dark : {false, true}) {
    applyTheme(AppTheme::of(dark), false);
    // Lets the event loop repaint in the new theme before the window is grabbed.
    QTest::qWait(50);
    window->grab().save(QDir(dir).filePath(name + (dark ? "-dark.png" : "-light.png")));
  }
  applyTheme(AppTheme::lightTheme(), false);
}

}  // namespace e2e
