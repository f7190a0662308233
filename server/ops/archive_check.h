#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "server/ops/backup_manifest.h"

namespace selvarinex::server {

// Reads the whole archive and checks it against its manifest, writing nothing: every member the
// manifest lists is there once with its size and SHA-256, nothing else is, and the manifest is of a
// format this server reads. Throws BackupRefused with the first fault found.
BackupManifest checkArchive(const std::filesystem::path& file);

// Writes the members out where `destination` says (members it gives no path for are skipped), each
// checked again against the manifest as it is written; throws BackupRefused on a mismatch. Files are
// created new (never over an existing one), mode 0600.
void extractArchive(const std::filesystem::path& file, const BackupManifest& manifest,
                    const std::function<std::optional<std::filesystem::path>(const std::string& member)>& destination);

}  // namespace selvarinex::server
