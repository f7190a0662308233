/*
 * Gives a restore test its own destination and reads back what arrived there. The constructor only
 * picks a folder name and, for PostgreSQL, makes a scratch database; options() hands both to the
 * restore, while untouched() and scalar() open a fresh connection to the same place for each call.
 */
#include "tests/server/backup_fixture.h"

#include <sodium.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "server/app/service.h"
#include "server/store/table_census.h"

namespace selvarinex::server::testing {

RestoreTarget::RestoreTarget(Engine engine) {
  // Two random numbers in the name keep targets that exist at the same time out of each other's
  // folder.
  folder_ = std::filesystem::temp_directory_path() /
            ("selvarinex-restore-" + std::to_string(randombytes_random()) + std::to_string(randombytes_random()));
  if (engine == Engine::Postgres) database_ = std::make_unique<ScratchPostgresDatabase>();
}

RestoreTarget::~RestoreTarget() {
  // With an error code, a failed removal cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

ServerOptions RestoreTarget::options() const {
  ServerOptions options;
  options.dataDir = folder_;
  if (database_) options.databaseUrl = database_->url();
  return options;
}

bool RestoreTarget::untouched() const {
  std::error_code missing;
  if (std::filesystem::exists(folder_, missing) && !std::filesystem::is_empty(folder_)) return false;
  if (!database_) return true;
  Database database(DatabaseTarget::postgres(database_->url()), 1);
  Connection connection = database.connect();
  return !holdsTables(connection);
}

long long RestoreTarget::scalar(const std::string& sql) const {
  Database database(databaseTargetFor(options()), 1);
  Connection connection = database.connect();
  long long value = 0;
  connection.sql() << sql, soci::into(value);
  return value;
}

std::shared_ptr<spdlog::logger> quietLogger() {
  return std::make_shared<spdlog::logger>("restore", std::make_shared<spdlog::sinks::null_sink_mt>());
}

}  // namespace selvarinex::server::testing
