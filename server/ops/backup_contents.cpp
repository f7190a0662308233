/*
 * Picks the files of the data folder that go into a backup and maps archive member names back to
 * paths. Both directions go through one table of folders, each with its own test for file names,
 * so a name the listing would leave out is also refused on restoring.
 */
#include "server/ops/backup_contents.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/ops/backup_error.h"
#include "server/store/upload_folder.h"

namespace selvarinex::server {

namespace {
constexpr std::string_view kFilesPrefix = "files/";

// The update files /downloads/ serves; nothing else in that folder is published.
bool isServedDownload(std::string_view name) {
  // Dropping a name from this list also makes restoredPath refuse earlier archives that hold it.
  constexpr std::array<std::string_view, 5> kServed{"desktopversion", "app.deb", "app.deb.sig", "app.exe",
                                                    "app.exe.sig"};
  return std::find(kServed.begin(), kServed.end(), name) != kServed.end();
}

// Feedback screenshots are stored as 32 hexadecimal digits and ".png".
bool isFeedbackPicture(std::string_view name) {
  // The length is tested first because substr(32) and begin() + 32 rely on it; 32 digits plus
  // ".png" make 36.
  if (name.size() != 36 || name.substr(32) != ".png") return false;
  return std::all_of(name.begin(), name.begin() + 32,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

struct Folder {
  std::string_view name;
  bool (*taken)(std::string_view fileName);
};

constexpr std::array<Folder, 3> kFolders{{
    {"uploads", [](std::string_view name) { return UploadFolder::isStoredName(name); }},
    {"feedback", isFeedbackPicture},
    {"downloads", isServedDownload},
}};
}  // namespace

std::vector<DataFile> dataFilesToBackUp(const std::filesystem::path& dataDir) {
  std::vector<DataFile> files;
  for (const auto& folder : kFolders) {
    const auto path = dataDir / folder.name;
    // With the error_code form, a folder that does not exist is skipped instead of throwing.
    std::error_code missing;
    if (!std::filesystem::is_directory(path, missing)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || !folder.taken(name)) continue;
      files.push_back({std::string(kFilesPrefix) + std::string(folder.name) + "/" + name, entry.path()});
    }
  }
  // directory_iterator promises no order; sorting lists the same files the same way on every run.
  std::sort(files.begin(), files.end(), [](const DataFile& a, const DataFile& b) { return a.member < b.member; });
  return files;
}

std::optional<std::filesystem::path> restoredPath(const std::filesystem::path& dataDir, const std::string& member) {
  if (member == kSqliteMember) return dataDir / "selvarinex.db";
  // A PostgreSQL dump has no place in the data folder, so it gets no path.
  if (member == kPostgresMember) return std::nullopt;
  const std::string_view name(member);
  if (name.substr(0, kFilesPrefix.size()) == kFilesPrefix) {
    const auto rest = name.substr(kFilesPrefix.size());
    // For "files/downloads/app.deb" the slash is at 9 in "downloads/app.deb", giving "downloads"
    // and "app.deb". Only the first slash splits, so "files/downloads/../x" yields the file name
    // "../x", which the folder's test turns down.
    const auto slash = rest.find('/');
    if (slash != std::string_view::npos) {
      const auto folderName = rest.substr(0, slash);
      const auto fileName = rest.substr(slash + 1);
      for (const auto& folder : kFolders)
        if (folder.name == folderName && folder.taken(fileName)) return dataDir / folder.name / std::string(fileName);
    }
  }
  throw BackupRefused("the archive holds " + member + ", which no backup writes");
}

}  // namespace selvarinex::server
