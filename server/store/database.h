#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <soci/soci.h>

namespace selvarinex::server {

enum class Engine { Sqlite, Postgres };

// Where the data lives: a SQLite file (the default, inside the data folder) or a PostgreSQL URL.
struct DatabaseTarget {
  Engine engine = Engine::Sqlite;
  std::filesystem::path sqliteFile;
  std::string postgresUrl;

  static DatabaseTarget sqlite(std::filesystem::path file) { return {Engine::Sqlite, std::move(file), {}}; }
  static DatabaseTarget postgres(std::string url) { return {Engine::Postgres, {}, std::move(url)}; }
};

class Connection;

// How often requests found every pooled connection taken and had to wait for one.
struct PoolFigures {
  std::size_t size = 0;
  std::size_t inUse = 0;
  long long waits = 0;
  double waitSeconds = 0;  // summed over the waits
};

// A pool of open sessions. One request holds at most one, so a pool as large as the request threads
// never makes a request wait for another.
class Database {
 public:
  Database(const DatabaseTarget& target, std::size_t poolSize);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Engine engine() const { return engine_; }
  Connection connect();
  PoolFigures poolFigures() const;

 private:
  Engine engine_;
  std::size_t poolSize_;
  soci::connection_pool pool_;
  std::atomic<std::size_t> leased_{0};
  std::atomic<long long> waits_{0};
  std::atomic<long long> waitNanoseconds_{0};
};

// One pooled session, given back when this goes away.
class Connection {
 public:
  Connection(soci::connection_pool& pool, Engine engine);
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&&) noexcept = default;
  ~Connection() = default;

  soci::session& sql() { return *session_; }
  Engine engine() const { return engine_; }

 private:
  friend class Database;
  struct GiveBack {
    void operator()(std::atomic<std::size_t>* leased) const { --*leased; }
  };
  using Lease = std::unique_ptr<std::atomic<std::size_t>, GiveBack>;

  Lease lease_;  // first, so it is given back after the session
  std::unique_ptr<soci::session> session_;
  Engine engine_;
};

// Rolls back unless committed. On SQLite it takes the write lock at once (BEGIN IMMEDIATE): a read
// that later turns into a write could otherwise fail with "database is locked" without waiting.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

// A value that may be NULL, bound with its indicator: `soci::use(n.value, n.indicator)`.
template <typename T>
struct Nullable {
  T value{};
  soci::indicator indicator = soci::i_null;

  Nullable() = default;
  Nullable(const std::optional<T>& given)  // NOLINT: converting on purpose
      : value(given.value_or(T{})), indicator(given ? soci::i_ok : soci::i_null) {}
};

}  // namespace selvarinex::server
