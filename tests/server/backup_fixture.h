#pragma once

// What the backup suites share: a place to restore into (a new folder and, on PostgreSQL, an empty
// database), a look into what was restored, and a quiet logger for the restore's migrations.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/server/server_fixture.h"

namespace spdlog {
class logger;
}

namespace selvarinex::server::testing {

class RestoreTarget {
 public:
  explicit RestoreTarget(Engine engine);
  ~RestoreTarget();
  RestoreTarget(const RestoreTarget&) = delete;
  RestoreTarget& operator=(const RestoreTarget&) = delete;

  // --data-dir (not made yet) and, on PostgreSQL, --database of the empty database.
  ServerOptions options() const;
  const std::filesystem::path& folder() const { return folder_; }
  // Nothing written yet: no folder, or an empty one, and no table in the database.
  bool untouched() const;
  // The one number a SELECT gives on the restored database.
  long long scalar(const std::string& sql) const;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<ScratchPostgresDatabase> database_;
};

std::shared_ptr<spdlog::logger> quietLogger();

}  // namespace selvarinex::server::testing
