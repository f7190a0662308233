// Counter sales under load: starts the service in this process on loopback (SQLite in a temporary
// folder, or the PostgreSQL database given), stocks a few lines, and lets concurrent clients sell
// from them through the HTTP API until the sale count or the time limit is reached. Prints sales
// per second and checks that nothing was oversold: for every line, the units that left the shelf
// equal the units of the sales that were accepted, and no quantity went below zero.
//
//   bench_pos_load [--clients 8] [--sales 3000] [--seconds 60] [--history 100000] [--database postgresql://...]
//
// With --target http://HOST:PORT it sells through a service already running there instead (several
// processes behind a proxy: bench/cluster/run.sh), signing in with --password; --database then only
// serves the check of the recorded sale lines. Every sale then carries a client_sale_id and a sale
// that got no answer (a process killed, the proxy's 502) is sent again with the same id, as a till
// does, until it is answered; --acknowledged FILE lists each acknowledged sale id with the moment
// (epoch ms) its answer came. --units sets the units of each stocked line.
//
// Then it grows the branch's history to --history sales (written straight into the database) and
// times reading all of it back through GET /api/pos the way the application does: the newest page,
// then "?before=<oldest id>&limit=5000" until an empty page.
//
// The PostgreSQL database should be a throwaway one: the run adds stock and sales to it.

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

#include "server/app/service.h"
#include "server/common/ids.h"
#include "server/store/bulk_insert.h"
#include "server/store/database.h"

namespace {

using Json = nlohmann::ordered_json;
using selvarinex::server::Id;
using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "bench-password-1";
constexpr int kLines = 20;
constexpr long long kUnitsPerLine = 400;
constexpr long long kPriceCents = 5000;

struct Settings {
  int clients = 8;
  int sales = 3000;
  int seconds = 60;
  int history = 100000;
  std::string database;
  std::string target;  // empty: a service in this process
  std::string password = kPassword;
  long long units = kUnitsPerLine;
  std::string acknowledgedFile;
};

long long epochMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string newSaleId(std::mt19937_64& random) {
  char text[37];
  const unsigned long long high = random(), low = random();
  std::snprintf(text, sizeof text, "%08llx-%04llx-4%03llx-8%03llx-%012llx", high >> 32, (high >> 16) & 0xffff,
                high & 0xfff, (low >> 48) & 0xfff, low & 0xffffffffffffULL);
  return text;
}

httplib::Headers headers(const std::string& token) {
  return {{"Authorization", "Bearer " + token}, {"Accept", "application/json"}};
}

// The sign-in answer of the demo owner (token, user and branch ids).
Json signIn(httplib::Client& client, const std::string& password) {
  const Json body{{"email", "owner@uzima.example"}, {"password", password}};
  const auto answer = client.Post("/api/auth/login?agent", body.dump(), "application/json");
  if (!answer || answer->status != 200) throw std::runtime_error("sign-in refused");
  return Json::parse(answer->body);
}

// Adds sales (one line of one unit each) until the branch holds `wanted`, dated one minute apart
// back from now, in few statements.
void growHistory(selvarinex::server::Connection& connection, const Json& owner, Id line, long long wanted) {
  const Id branch = owner["branch"]["id"].get<Id>();
  const Id business = owner["branch"]["business"]["id"].get<Id>();
  const Id user = owner["user_id"].get<Id>();
  long long have = 0;
  connection.sql() << "SELECT COUNT(*) FROM orders WHERE branch_id = :b AND order_type = 'POS'", soci::use(branch),
      soci::into(have);
  const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  selvarinex::server::Transaction transaction(connection);
  std::vector<selvarinex::server::BulkRow> rows;
  for (long long n = have; n < wanted; ++n) {
    const long long at = now - (n + 1) * 60'000;
    rows.push_back({std::string("POS"), business, branch, std::string("DELIVERED"), at, kPriceCents, 0LL,
                    std::string("PAID"), std::string("CASH"), std::string("bench-history"), at, std::string("Bench"),
                    user, at, user, at});
  }
  selvarinex::server::bulkInsert(connection, "orders",
                                 {"order_type", "business_id", "branch_id", "order_status", "order_date",
                                  "payment_amount_cents", "discount_cents", "payment_status", "payment_method",
                                  "payment_ref", "payment_date", "placed_by", "created_by", "created_at", "modified_by",
                                  "modified_at"},
                                 rows);
  connection.sql() << "INSERT INTO order_details (order_id, stock_id, product_id, quantity, item_price_cents,"
                      " total_price_cents, created_by, created_at, modified_by, modified_at)"
                      " SELECT o.id, s.id, s.product_id, 1, :p1, :p2, o.created_by, o.created_at, o.created_by,"
                      " o.created_at FROM orders o JOIN stock s ON s.id = :line"
                      " WHERE o.payment_ref = 'bench-history' AND o.branch_id = :branch",
      soci::use(kPriceCents), soci::use(kPriceCents), soci::use(line), soci::use(branch);
  transaction.commit();
}

// Reads the whole history page by page; gives the sales seen and the bytes received.
std::pair<long long, long long> walkHistory(httplib::Client& client, const std::string& token) {
  long long sales = 0, bytes = 0;
  std::string path = "/api/pos";
  std::set<Id> seen;
  for (;;) {
    const auto answer = client.Get(path, headers(token));
    if (!answer || answer->status != 200) throw std::runtime_error("history refused");
    bytes += static_cast<long long>(answer->body.size());
    const Json page = Json::parse(answer->body);
    if (page.empty()) break;
    for (const auto& sale : page)
      if (!seen.insert(sale["id"].get<Id>()).second) throw std::runtime_error("a sale came twice");
    sales += static_cast<long long>(page.size());
    path = "/api/pos?limit=5000&before=" + std::to_string(page.front()["id"].get<Id>());
  }
  return {sales, bytes};
}

std::map<Id, long long> quantities(httplib::Client& client, const std::string& token, const std::vector<Id>& lines) {
  const auto answer = client.Get("/api/stock", headers(token));
  if (!answer || answer->status != 200) throw std::runtime_error("stock list refused");
  std::map<Id, long long> found;
  for (const auto& line : Json::parse(answer->body))
    if (std::find(lines.begin(), lines.end(), line["id"].get<Id>()) != lines.end())
      found[line["id"].get<Id>()] = line["quantity"].get<long long>();
  return found;
}

std::vector<Id> stockLines(httplib::Client& client, const std::string& token, long long units) {
  const auto products = client.Get("/api/products/all", headers(token));
  if (!products || products->status != 200) throw std::runtime_error("catalogue refused");
  const Json catalogue = Json::parse(products->body);
  Json lines = Json::array();
  for (int i = 0; i < kLines; ++i) {
    lines.push_back(Json{{"product", {{"id", catalogue.at(static_cast<std::size_t>(i))["id"]}}},
                         {"quantity", units},
                         {"expiry_date", "2031-01-01"},
                         {"selling_price", static_cast<double>(kPriceCents) / 100.0}});
  }
  const auto added = client.Post("/api/stock", headers(token), lines.dump(), "application/json");
  if (!added || added->status != 200) throw std::runtime_error("adding stock refused");
  // The lines just added are the newest of the branch.
  const auto listed = client.Get("/api/stock", headers(token));
  std::vector<Id> ids;
  for (const auto& line : Json::parse(listed->body)) ids.push_back(line["id"].get<Id>());
  std::sort(ids.rbegin(), ids.rend());
  ids.resize(kLines);
  return ids;
}

struct Tally {
  std::mutex mutex;
  std::map<Id, long long> soldUnits;
  std::vector<std::pair<Id, long long>> acknowledged;  // sale id, when its answer came
  std::atomic<int> attempts{0}, accepted{0}, refused{0}, failed{0}, resent{0};
};

// Posts one sale; with a till's sale id, sends it again until it is answered (or a minute passed).
httplib::Result place(httplib::Client& client, const std::string& token, Json body, bool retried,
                      std::mt19937_64& ids, Tally& tally) {
  if (!retried) return client.Post("/api/pos/place", headers(token), body.dump(), "application/json");
  body["client_sale_id"] = newSaleId(ids);
  const std::string text = body.dump();
  const auto giveUpAt = Clock::now() + std::chrono::seconds(60);
  for (;;) {
    auto answer = client.Post("/api/pos/place", headers(token), text, "application/json");
    if ((answer && answer->status < 500) || Clock::now() > giveUpAt) return answer;
    ++tally.resent;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void sellUntilDone(const Settings& settings, const std::string& host, int port, const std::string& token,
                   const std::vector<Id>& lines, Clock::time_point deadline, Tally& tally, unsigned seed) {
  httplib::Client client(host, port);
  client.set_read_timeout(std::chrono::seconds(30));
  std::mt19937 random(seed);
  std::mt19937_64 ids(std::random_device{}());
  while (Clock::now() < deadline && tally.attempts++ < settings.sales) {
    std::map<Id, long long> basket;
    const int items = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < items; ++i) basket[lines[random() % lines.size()]] += 1 + static_cast<long long>(random() % 4);
    Json details = Json::array();
    long long subtotal = 0;
    for (const auto& [line, quantity] : basket) {
      details.push_back(Json{{"product_id", nullptr},
                             {"quantity", quantity},
                             {"item_price", kPriceCents / 100.0},
                             {"total_price", static_cast<double>(kPriceCents * quantity) / 100.0},
                             {"stock_id", line}});
      subtotal += kPriceCents * quantity;
    }
    const Json body{{"order_type", "POS"},         {"payment_ref", "00000000-0000-4000-8000-000000000000"},
                    {"payment_status", "PAID"},     {"placed_by", "Bench"},
                    {"discount", 0.0},              {"payment_method", "CASH"},
                    {"payment_amount", subtotal / 100.0}, {"order_details", details}};
    const auto answer = place(client, token, body, !settings.target.empty(), ids, tally);
    if (answer && answer->status == 200) {
      tally.accepted++;
      std::lock_guard<std::mutex> lock(tally.mutex);
      for (const auto& [line, quantity] : basket) tally.soldUnits[line] += quantity;
      tally.acknowledged.emplace_back(Json::parse(answer->body)["id"].get<Id>(), epochMs());
    } else if (answer && answer->status == 400) {
      tally.refused++;
    } else {
      tally.failed++;
    }
  }
}

// Where the sales go: a service started in this process, or one already running at --target.
class Target {
 public:
  explicit Target(const Settings& settings) : folder_(std::filesystem::temp_directory_path() /
                                                      ("selvarinex-pos-load-" + std::to_string(::getpid()))) {
    if (!settings.target.empty()) {
      const std::string address = settings.target.substr(settings.target.find("://") + 3);
      host_ = address.substr(0, address.rfind(':'));
      port_ = std::stoi(address.substr(address.rfind(':') + 1));
      if (!settings.database.empty())
        database_ = std::make_unique<selvarinex::server::Database>(
            selvarinex::server::DatabaseTarget::postgres(settings.database), 1);
      return;
    }
    selvarinex::server::ServerOptions options;
    options.dataDir = folder_;
    options.databaseUrl = settings.database;
    options.listenHost = "127.0.0.1";  // loopback only, whatever else is given
    options.listenPort = 0;
    options.threads = std::max(settings.clients, 4);
    options.seed = "demo";
    options.demoPassword = kPassword;
    options.passwordCost = selvarinex::server::PasswordCost::minimal();
    auto logger = selvarinex::server::makeConsoleLogger();
    logger->set_level(spdlog::level::warn);
    service_ = std::make_unique<selvarinex::server::Service>(options, selvarinex::server::Service::Hooks{nullptr, logger});
    service_->prepare();
    port_ = service_->bind();
    serving_ = std::thread([this] { service_->run(); });
    while (!service_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~Target() {
    if (!service_) return;
    service_->stop();
    serving_.join();
    service_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::string& host() const { return host_; }
  int port() const { return port_; }
  // The database the sales went to; none for a --target without --database.
  std::optional<selvarinex::server::Connection> connect() {
    if (service_) return service_->database().connect();
    if (database_) return database_->connect();
    return std::nullopt;
  }

 private:
  std::filesystem::path folder_;
  std::string host_ = "127.0.0.1";
  int port_ = 0;
  std::unique_ptr<selvarinex::server::Service> service_;
  std::thread serving_;
  std::unique_ptr<selvarinex::server::Database> database_;
};

void writeAcknowledged(const std::string& file, const Tally& tally) {
  std::ofstream out(file);
  for (const auto& [sale, at] : tally.acknowledged) out << sale << " " << at << "\n";
}

int run(const Settings& settings) {
  Target target(settings);
  try {
    httplib::Client client(target.host(), target.port());
    client.set_read_timeout(std::chrono::seconds(30));
    const Json owner = signIn(client, settings.password);
    const std::string token = owner["accessToken"];
    const std::vector<Id> lines = stockLines(client, token, settings.units);

    Tally tally;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(settings.seconds);
    std::vector<std::thread> clients;
    for (int i = 0; i < settings.clients; ++i)
      clients.emplace_back(sellUntilDone, std::cref(settings), std::cref(target.host()), target.port(),
                           std::cref(token), std::cref(lines), deadline, std::ref(tally), 1234u + static_cast<unsigned>(i));
    for (auto& thread : clients) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!settings.acknowledgedFile.empty()) writeAcknowledged(settings.acknowledgedFile, tally);

    // Three views must agree per line: the shelf, the accepted sales as the clients saw them, and
    // the sale lines the service recorded.
    const auto after = quantities(client, token, lines);
    auto connection = target.connect();
    bool sound = tally.failed == 0;
    for (const Id line : lines) {
      const long long left = after.count(line) ? after.at(line) : -1;
      const long long sold = tally.soldUnits.count(line) ? tally.soldUnits.at(line) : 0;
      long long recorded = sold;
      if (connection)
        connection->sql() << "SELECT COALESCE(SUM(quantity), 0) FROM order_details WHERE stock_id = :line",
            soci::use(line), soci::into(recorded);
      if (left < 0 || settings.units - left != sold || recorded != sold) {
        std::cout << "line " << line << ": " << left << " left, " << sold << " sold, " << recorded << " recorded\n";
        sound = false;
      }
    }
    std::cout << (settings.database.empty() ? "SQLite" : "PostgreSQL") << ", " << settings.clients
              << " clients: " << tally.accepted << " sales accepted, " << tally.refused << " refused (empty shelf), "
              << tally.failed << " failed in " << elapsed << " s: " << tally.accepted / elapsed << " sales/s, "
              << (tally.accepted + tally.refused) / elapsed << " checkouts/s\n";
    if (!settings.target.empty()) std::cout << tally.resent << " deliveries sent again after no answer\n";
    std::cout << (sound ? "no oversell: every line's sold units match its stock\n" : "MISMATCH\n");
    int status = sound ? 0 : 1;

    if (settings.history > 0 && connection) {
      growHistory(*connection, owner, lines.front(), settings.history);
      const auto walkStart = Clock::now();
      const auto [seen, bytes] = walkHistory(client, token);
      const double walked = std::chrono::duration<double>(Clock::now() - walkStart).count();
      std::cout << "history: " << seen << " sales in " << walked << " s (" << bytes / 1'000'000 << " MB, "
                << seen / walked << " sales/s)\n";
      if (seen < settings.history) status = 1;
    }
    return status;
  } catch (const std::exception& failure) {
    std::cerr << "bench_pos_load: " << failure.what() << "\n";
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Counter sales under load, on loopback"};
  Settings settings;
  app.add_option("--clients", settings.clients, "Concurrent clients")->check(CLI::Range(1, 64));
  app.add_option("--sales", settings.sales, "Checkouts to attempt in all")->check(CLI::Range(1, 100000));
  app.add_option("--seconds", settings.seconds, "Time limit")->check(CLI::Range(1, 600));
  app.add_option("--history", settings.history, "Sales in the history read back at the end (0: none)")
      ->check(CLI::Range(0, 1000000));
  app.add_option("--database", settings.database, "PostgreSQL URL of a throwaway database (default: SQLite)");
  app.add_option("--target", settings.target, "Sell through the service at http://HOST:PORT instead of one started here");
  app.add_option("--password", settings.password, "The demo owner's password at --target");
  app.add_option("--units", settings.units, "Units of each stocked line")->check(CLI::Range(1LL, 10'000'000LL));
  app.add_option("--acknowledged", settings.acknowledgedFile, "Write each acknowledged sale id and when here");
  CLI11_PARSE(app, argc, argv);
  return run(settings);
}
