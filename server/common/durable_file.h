#pragma once

#include <filesystem>
#include <string_view>

namespace selvarinex::server {

// Writes `bytes` to `file` so that every reader, in this process or another one sharing the data
// folder, sees the whole file or none: written under a temporary name beside it (unique per writer),
// flushed to the disk, then renamed; the folder is flushed too so the name survives a power cut.
// Mode 0600. Throws std::runtime_error (nothing left behind) when it cannot.
void writeFileDurably(const std::filesystem::path& file, std::string_view bytes);

// A fresh hidden name beside `file` (".name.<random>.part") for writing it before the rename.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& file);

// Flushes a file's data, or a folder's entries, to the disk; throws when the system refuses.
void syncToDisk(const std::filesystem::path& path);

}  // namespace selvarinex::server
