#pragma once

// Starts the real backend in this process on a random loopback port, on a fresh SQLite folder or a
// fresh PostgreSQL database, and talks to it over HTTP. Shared by the server and end-to-end suites.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/app/service.h"
#include "server/common/clock.h"
#include "server/common/ids.h"

namespace selvarinex::server::testing {

// The password of every demo account in tests.
inline constexpr const char* kDemoPassword = "demo-password-1";

struct TestServerOptions {
  Engine engine = Engine::Sqlite;
  bool seedDemo = false;          // every area's demo data (slower: a year of sales)
  bool seedDemoAccounts = false;  // only the demo businesses, branches and sign-ins
  std::function<void(ServerOptions&)> adjust = {};  // last word on the options
};

struct Answer {
  int status = 0;  // 0 when no answer came
  std::string body;
  nlohmann::ordered_json json() const { return nlohmann::ordered_json::parse(body); }
};

// The application's way of calling: JSON headers, bearer token, X-Branch-Id; paths below "/api".
class ApiClient {
 public:
  explicit ApiClient(int port);

  Answer get(const std::string& path, const std::string& token = {}, std::optional<Id> branch = {});
  Answer post(const std::string& path, const std::optional<nlohmann::ordered_json>& body = {},
              const std::string& token = {}, std::optional<Id> branch = {});
  Answer put(const std::string& path, const nlohmann::ordered_json& body, const std::string& token = {},
             std::optional<Id> branch = {});
  Answer del(const std::string& path, const std::string& token = {}, std::optional<Id> branch = {});
  // Any bytes as the body, any headers: for requests the application would never send.
  Answer postRaw(const std::string& path, const std::string& body, const httplib::Headers& headers = {},
                 const std::string& contentType = "application/json");
  // Any path, not only below "/api".
  Answer getRaw(const std::string& path, const httplib::Headers& headers = {});

  // Signs in and returns the whole answer; the test fails when the sign-in is refused.
  nlohmann::ordered_json signIn(const std::string& email, const std::string& password);
  std::string tokenFor(const std::string& email, const std::string& password = kDemoPassword);

 private:
  httplib::Headers headers(const std::string& token, std::optional<Id> branch) const;
  static Answer answer(const httplib::Result& result);

  std::unique_ptr<httplib::Client> client_;
};

class TestServer {
 public:
  explicit TestServer(TestServerOptions options = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  static bool postgresAvailable();  // SELVARINEX_TEST_PG is set

  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  ApiClient api() const { return ApiClient(port_); }
  AdjustableClock& clock() { return *clock_; }
  Database& database() { return service_->database(); }
  Service& service() { return *service_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Everything the server has logged so far.
  std::string logText() const;
  // The mails in the outbox, oldest first (full message texts).
  std::vector<std::string> outbox() const;
  // The one number a SELECT gives (COUNT(*) and the like).
  long long scalar(const std::string& sql);

 private:
  class LogCapture;
  void start(TestServerOptions& options);
  void cleanUp();
  std::filesystem::path dataDir_;
  std::string postgresDatabase_;
  std::shared_ptr<AdjustableClock> clock_;
  std::shared_ptr<LogCapture> log_;
  std::unique_ptr<Service> service_;
  std::thread thread_;
  std::atomic<bool> listenerEnded_{false};
  int port_ = 0;
};

// An empty PostgreSQL database on the SELVARINEX_TEST_PG cluster for a test's own use (a restore's
// target), dropped with everything in it when this goes away.
class ScratchPostgresDatabase {
 public:
  ScratchPostgresDatabase();
  ~ScratchPostgresDatabase();
  ScratchPostgresDatabase(const ScratchPostgresDatabase&) = delete;
  ScratchPostgresDatabase& operator=(const ScratchPostgresDatabase&) = delete;

  const std::string& url() const { return url_; }

 private:
  std::string name_;
  std::string url_;
};

// A suite run once on SQLite and once on PostgreSQL; the PostgreSQL half is skipped when no
// cluster is given. Override serverOptions() to seed or adjust; the engine is filled in.
class ServerTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual TestServerOptions serverOptions() const { return {}; }

  TestServer& server() { return *server_; }
  ApiClient& api() { return *api_; }

 private:
  std::unique_ptr<TestServer> server_;
  std::unique_ptr<ApiClient> api_;
};

std::string engineName(const ::testing::TestParamInfo<Engine>& info);

// The three-digit family of a status: 4 for every refusal.
inline int family(int status) { return status / 100; }

}  // namespace selvarinex::server::testing

#define SELVARINEX_ON_BOTH_ENGINES(Suite)                                                                   \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                   \
                           ::testing::Values(::selvarinex::server::Engine::Sqlite,                         \
                                             ::selvarinex::server::Engine::Postgres),                      \
                           ::selvarinex::server::testing::engineName)
