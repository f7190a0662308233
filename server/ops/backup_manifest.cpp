/*
 * Turns a backup manifest into JSON text and reads it back. Writer and reader share one set of key
 * names and engine spellings, so a change to either has to be made in both. Reading turns each
 * JSON failure into BackupRefused, which leaves callers with one kind of refusal to handle.
 */
#include "server/ops/backup_manifest.h"

#include <nlohmann/json.hpp>

#include "server/ops/backup_error.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// fromJson accepts exactly these two spellings; changing one would make archives already written
// unreadable.
const char* engineName(Engine engine) { return engine == Engine::Sqlite ? "sqlite" : "postgresql"; }
}  // namespace

// The ordered JSON type keeps the keys as listed here, and the indent of 2 leaves the text
// readable by eye.
std::string BackupManifest::toJson() const {
  Json members_ = Json::array();
  for (const auto& member : members)
    members_.push_back(Json{{"name", member.name}, {"size", member.size}, {"sha256", member.sha256}});
  Json counts = Json::object();
  for (const auto& [table, rows] : rowCounts) counts[table] = rows;
  return Json{{"format", format},
              {"server_version", serverVersion},
              {"migration", migration},
              {"engine", engineName(engine)},
              {"created_at", createdAtMs},
              {"row_counts", counts},
              {"members", members_}}
             .dump(2);
}

BackupManifest BackupManifest::fromJson(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const nlohmann::json::exception&) {
    throw BackupRefused("the manifest is not JSON");
  }
  // The refusals thrown inside this block are not JSON exceptions, so they pass the handler below
  // with their own wording; at() and get() raise JSON exceptions for an absent key or a value of
  // the wrong type.
  try {
    BackupManifest manifest;
    manifest.format = json.at("format").get<int>();
    // Checked first: a newer layout may name everything below differently.
    if (manifest.format > kBackupFormat)
      throw BackupRefused("the archive was written by a newer server (format " + std::to_string(manifest.format) +
                          "); this one reads format " + std::to_string(kBackupFormat) + " and older");
    manifest.serverVersion = json.at("server_version").get<std::string>();
    manifest.migration = json.at("migration").get<long long>();
    const std::string engine = json.at("engine").get<std::string>();
    if (engine != "sqlite" && engine != "postgresql") throw BackupRefused("the manifest names an unknown engine: " + engine);
    manifest.engine = engine == "sqlite" ? Engine::Sqlite : Engine::Postgres;
    manifest.createdAtMs = json.at("created_at").get<long long>();
    // An empty object is accepted and leaves the map empty, but the key itself has to be there.
    for (const auto& [table, rows] : json.at("row_counts").items()) manifest.rowCounts[table] = rows.get<long long>();
    for (const auto& member : json.at("members"))
      manifest.members.push_back(
          {member.at("name").get<std::string>(), member.at("size").get<long long>(), member.at("sha256").get<std::string>()});
    return manifest;
  } catch (const nlohmann::json::exception& failure) {
    throw BackupRefused(std::string("the manifest is incomplete: ") + failure.what());
  }
}

}  // namespace selvarinex::server
