#include "e2e_fixture.h"

#include "configuration/src/environment.h"
#include "platform/testing/await_task.h"

#include <QTest>

namespace e2e {
namespace {

std::unique_ptr<ServerProcess>& serverSlot() {
  static std::unique_ptr<ServerProcess> instance;
  return instance;
}

// Starts the server and points the application's settings at it before anything reads them.
class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("SELVARINEX_HOME", settingsDir_.path().toUtf8());  // no developer's own overrides file
    serverSlot() = std::make_unique<ServerProcess>();
    if (serverSlot()->isRunning()) qputenv("SELVARINEX_BASE_URL", serverSlot()->apiBase().toUtf8());
  }
  void TearDown() override { serverSlot().reset(); }

 private:
  QTemporaryDir settingsDir_;
};

// gtest owns registered environments.
[[maybe_unused]] ::testing::Environment* const kServerEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

}  // namespace

ServerProcess& server() { return *serverSlot(); }

bool waitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 30'000); }

EndToEndTest::EndToEndTest() {
  LocalStorage::instance().openAt(storeDir_.path());
  scope_ = std::make_unique<ProviderScope>();
}

void EndToEndTest::SetUp() {
  ASSERT_TRUE(serverSlot() && serverSlot()->isRunning())
      << "the server is not running: " << (serverSlot() ? serverSlot()->failureText().toStdString() : "");
  ASSERT_EQ(AppConfig::instance().baseUrl, server().apiBase()) << "the settings were read before the server started";
}

EndToEndTest::~EndToEndTest() {
  scope_.reset();
  platform::testing::drainEvents();
}

void EndToEndTest::restart() {
  scope_.reset();
  platform::testing::drainEvents();
  LocalStorage::instance().openAt(storeDir_.path());
  scope_ = std::make_unique<ProviderScope>();
}

}  // namespace e2e
