#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/database.h"

namespace selvarinex::server {

// The layout of the archive this build writes. A restore refuses a higher one: it cannot know
// what a newer server put in it.
inline constexpr int kBackupFormat = 1;
inline constexpr std::string_view kManifestMember = "manifest.json";

struct BackupMember {
  std::string name;  // path inside the archive: database/..., files/uploads/...
  long long size = 0;
  std::string sha256;  // lowercase hexadecimal
};

// What an archive holds and what it was taken from; the archive's last member, as JSON.
struct BackupManifest {
  int format = kBackupFormat;
  std::string serverVersion;
  long long migration = 0;  // the newest migration applied to the copied database
  Engine engine = Engine::Sqlite;
  long long createdAtMs = 0;
  std::map<std::string, long long> rowCounts;  // per table, as copied
  std::vector<BackupMember> members;           // every member but the manifest itself

  std::string toJson() const;
  // Throws BackupRefused naming what is wrong (not JSON, a key missing, a newer format).
  static BackupManifest fromJson(std::string_view text);
};

}  // namespace selvarinex::server
