/*
 * Runs a real server inside the test process and gives tests a client to call it with. Each
 * TestServer has its own data folder, adjustable clock, captured log and, on PostgreSQL, a newly
 * created database. Startup prepares and seeds the service, binds a port and then runs the
 * listener on a separate thread; cleanup undoes this in reverse, also when startup fails halfway.
 * ServerTest builds the server and the client for each test from the engine given as its
 * parameter.
 */
#include "tests/server/server_fixture.h"

#include "server/mail/mail_queue.h"
#include "server/seed/demo_seed.h"
#include "server/store/postgres_url.h"

#include <soci/postgresql/soci-postgresql.h>
#include <sodium.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace selvarinex::server::testing {

namespace {
const char* postgresUrl() { return std::getenv("SELVARINEX_TEST_PG"); }

// postgresql://user@host:port/name?x -> the same URL naming another database.
std::string withDatabase(const std::string& url, const std::string& database) {
  const auto authority = url.find("://");
  const auto slash = url.find('/', authority == std::string::npos ? 0 : authority + 3);
  const auto query = url.find('?', slash == std::string::npos ? 0 : slash);
  const std::string base = slash == std::string::npos ? url.substr(0, query) : url.substr(0, slash);
  return base + "/" + database + (query == std::string::npos ? "" : url.substr(query));
}

std::string randomName(const std::string& prefix) {
  // sodium_init returns 1 when the library is already set up, so calling it for each name is fine
  // and only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  unsigned char bytes[8];
  randombytes_buf(bytes, sizeof bytes);
  // Two hex digits for each byte and a closing null: 8 bytes need 17 characters.
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return prefix + hex;
}

void dropPostgresDatabase(const std::string& name) {
  soci::session admin(soci::postgresql, postgresKeywordConnectString(postgresUrl()));
  // FORCE ends sessions still connected to the database, which would otherwise block the drop. IF
  // EXISTS lets cleanup run even when the creation itself failed.
  admin << "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)";
}
}  // namespace

ScratchPostgresDatabase::ScratchPostgresDatabase() : name_(randomName("selvarinex_scratch_")) {
  if (!TestServer::postgresAvailable()) throw std::runtime_error("SELVARINEX_TEST_PG is not set");
  soci::session admin(soci::postgresql, postgresKeywordConnectString(postgresUrl()));
  // A database name cannot be a bound parameter, so it is joined into the statement. It holds only
  // a fixed lowercase prefix and hex digits, and so needs no quoting.
  admin << "CREATE DATABASE " + name_;
  url_ = withDatabase(postgresUrl(), name_);
}

ScratchPostgresDatabase::~ScratchPostgresDatabase() {
  try {
    dropPostgresDatabase(name_);
  } catch (const std::exception& failure) {
    // An exception must not leave a destructor, so a failed drop is reported as a test failure
    // instead.
    ADD_FAILURE() << "could not drop " << name_ << ": " << failure.what();
  }
}

// Keeps the formatted log in memory for tests to read. The base sink holds mutex_ while it calls
// sink_it_, so text() takes the same mutex to copy the string while server threads may be logging,
// and sink_it_ must not lock it again.
class TestServer::LogCapture : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::string text() {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    text_.append(formatted.data(), formatted.size());
    // Setting the variable to any value, even an empty one, also echoes the log to stderr.
    if (std::getenv("SELVARINEX_TEST_SERVER_LOG")) std::fwrite(formatted.data(), 1, formatted.size(), stderr);
  }
  void flush_() override {}

 private:
  std::string text_;
};

TestServer::TestServer(TestServerOptions options)
    : clock_(std::make_shared<AdjustableClock>()), log_(std::make_shared<LogCapture>()) {
  dataDir_ = std::filesystem::temp_directory_path() / randomName("selvarinex-test-");
  std::filesystem::create_directories(dataDir_);
  try {
    start(options);
  } catch (...) {
    // No destructor runs for a half-built fixture: leave no folder or database behind.
    cleanUp();
    throw;
  }
}

// Fills the options, creates the database if one is needed, then brings the service up to a
// running listener. It may throw at any step; the constructor then calls cleanUp, so each resource
// is stored in a member as soon as it exists.
void TestServer::start(TestServerOptions& options) {
  ServerOptions serverOptions;
  serverOptions.dataDir = dataDir_;
  serverOptions.listenHost = "127.0.0.1";
  // Port 0 asks the system for a free port, so several servers can run side by side; bind()
  // reports the one chosen.
  serverOptions.listenPort = 0;
  serverOptions.threads = 4;
  serverOptions.passwordCost = PasswordCost::minimal();
  if (options.seedDemo) {
    serverOptions.seed = "demo";
    serverOptions.demoPassword = kDemoPassword;
  }
  if (options.engine == Engine::Postgres) {
    if (!postgresAvailable()) throw std::runtime_error("SELVARINEX_TEST_PG is not set");
    // The name is stored before the database is created, so cleanUp knows what to drop if a later
    // step throws.
    postgresDatabase_ = randomName("selvarinex_test_");
    soci::session admin(soci::postgresql, postgresKeywordConnectString(postgresUrl()));
    admin << "CREATE DATABASE " + postgresDatabase_;
    serverOptions.databaseUrl = withDatabase(postgresUrl(), postgresDatabase_);
  }
  // Runs after the defaults are set, so a test can override any of them.
  if (options.adjust) options.adjust(serverOptions);

  auto logger = std::make_shared<spdlog::logger>("selvarinex-test", log_);
  logger->set_pattern("%H:%M:%S.%e %l %v");
  service_ = std::make_unique<Service>(serverOptions, Service::Hooks{clock_, logger});
  service_->prepare();
  // A full demo seed is already requested through the options above; this adds just the accounts
  // for tests that did not ask for it.
  if (options.seedDemoAccounts && !options.seedDemo) {
    Connection connection = service_->database().connect();
    seedDemoAccounts(service_->context(), connection, DemoSeedOptions{kDemoPassword});
  }
  // Binding happens on this thread, so port_ is known before any client is built.
  port_ = service_->bind();
  thread_ = std::thread([this] {
    service_->run();
    // Set once run() returns, so the wait below ends even if the listener gives up before it is
    // seen running.
    listenerEnded_ = true;
  });
  // stop() before the listener runs would be lost, so the fixture waits for it to run.
  while (!service_->running() && !listenerEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (listenerEnded_) throw std::runtime_error("the server stopped as soon as it started");
}

TestServer::~TestServer() { cleanUp(); }

// The order matters: stop() makes run() return, the join waits for that, and only then may the
// service used by the thread be destroyed. The database and the folder go last, once the service
// is gone. Steps whose resource was never created are skipped, so a half-built fixture can be
// cleaned up too.
void TestServer::cleanUp() {
  if (service_) service_->stop();
  if (thread_.joinable()) thread_.join();
  service_.reset();
  if (!postgresDatabase_.empty()) {
    try {
      dropPostgresDatabase(postgresDatabase_);
    } catch (const std::exception& failure) {
      ADD_FAILURE() << "could not drop " << postgresDatabase_ << ": " << failure.what();
    }
  }
  // The error_code overload does not throw on a file system error, as this also runs from the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

bool TestServer::postgresAvailable() {
  const char* url = postgresUrl();
  // A variable that is set but empty counts as not available.
  return url && *url;
}

std::string TestServer::logText() const { return log_->text(); }

std::vector<std::string> TestServer::outbox() const {
  // Mail is written after the answer: let what is queued reach the folder first.
  if (auto* queue = dynamic_cast<MailQueue*>(&service_->context().mailer))
    queue->waitUntilIdle(std::chrono::seconds(10));
  std::vector<std::filesystem::path> files;
  const auto folder = dataDir_ / "outbox";
  if (std::filesystem::exists(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".eml") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting by path makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<std::string> mails;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    mails.push_back(text.str());
  }
  return mails;
}

// Reads one integer, such as a COUNT(*), straight from the server's database, so a test can check
// what was stored without going through the API.
long long TestServer::scalar(const std::string& sql) {
  Connection connection = database().connect();
  long long value = 0;
  connection.sql() << sql, soci::into(value);
  return value;
}

ApiClient::ApiClient(int port) : client_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
  client_->set_connection_timeout(std::chrono::seconds(5));
  client_->set_read_timeout(std::chrono::seconds(30));
  client_->set_write_timeout(std::chrono::seconds(30));
}

// An empty token leaves the Authorization header out altogether, which makes the request
// anonymous.
httplib::Headers ApiClient::headers(const std::string& token, std::optional<Id> branch) const {
  httplib::Headers headers{{"Accept", "application/json"}};
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  if (branch) headers.emplace("X-Branch-Id", std::to_string(*branch));
  return headers;
}

Answer ApiClient::answer(const httplib::Result& result) {
  // Without a response, for instance after a timeout, the caller gets a default Answer rather than
  // an exception.
  if (!result) return {};
  return {result->status, result->body};
}

Answer ApiClient::get(const std::string& path, const std::string& token, std::optional<Id> branch) {
  return answer(client_->Get(("/api" + path).c_str(), headers(token, branch)));
}

Answer ApiClient::post(const std::string& path, const std::optional<nlohmann::ordered_json>& body,
                       const std::string& token, std::optional<Id> branch) {
  // Without a body the request still goes out as JSON, with empty text.
  const std::string text = body ? body->dump() : std::string();
  return answer(client_->Post(("/api" + path).c_str(), headers(token, branch), text, "application/json"));
}

Answer ApiClient::put(const std::string& path, const nlohmann::ordered_json& body, const std::string& token,
                      std::optional<Id> branch) {
  return answer(client_->Put(("/api" + path).c_str(), headers(token, branch), body.dump(), "application/json"));
}

Answer ApiClient::del(const std::string& path, const std::string& token, std::optional<Id> branch) {
  return answer(client_->Delete(("/api" + path).c_str(), headers(token, branch)));
}

Answer ApiClient::postRaw(const std::string& path, const std::string& body, const httplib::Headers& headers,
                          const std::string& contentType) {
  return answer(client_->Post(("/api" + path).c_str(), headers, body, contentType.c_str()));
}

// Unlike the other calls, the path is used as given, without the "/api" prefix.
Answer ApiClient::getRaw(const std::string& path, const httplib::Headers& headers) {
  return answer(client_->Get(path.c_str(), headers));
}

nlohmann::ordered_json ApiClient::signIn(const std::string& email, const std::string& password) {
  const Answer reply = post("/auth/login?agent", nlohmann::ordered_json{{"email", email}, {"password", password}});
  EXPECT_EQ(reply.status, 200) << reply.body;
  // EXPECT_EQ does not stop the test, so a failed sign-in returns an empty object and tokenFor
  // turns that into an empty token.
  if (reply.status != 200) return nlohmann::ordered_json::object();
  return reply.json();
}

std::string ApiClient::tokenFor(const std::string& email, const std::string& password) {
  const auto answer = signIn(email, password);
  return answer.contains("accessToken") ? answer["accessToken"].get<std::string>() : std::string();
}

// GTEST_SKIP returns from here, leaving both pointers null, which TearDown accepts. The engine is
// set last, so the test parameter wins over whatever serverOptions() chose.
void ServerTest::SetUp() {
  if (GetParam() == Engine::Postgres && !TestServer::postgresAvailable())
    GTEST_SKIP() << "SELVARINEX_TEST_PG is not set";
  TestServerOptions options = serverOptions();
  options.engine = GetParam();
  server_ = std::make_unique<TestServer>(options);
  api_ = std::make_unique<ApiClient>(server_->port());
}

void ServerTest::TearDown() {
  // The client goes first, so its connection is closed before the server stops.
  api_.reset();
  server_.reset();
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace selvarinex::server::testing
