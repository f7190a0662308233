/*
 * Verifies a backup archive against the manifest inside it, and separately unpacks its members to
 * disk. The check reads through the members once, recording the size and hash of each, and
 * compares them with the manifest only after the last one, so the manifest may stand anywhere in
 * the archive. The manifest it returns is what extraction takes; extraction hashes the data again
 * because it opens the file anew.
 */
#include "server/ops/archive_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "server/ops/archive_io.h"
#include "server/ops/backup_error.h"
#include "server/ops/sha256.h"
#include "server/ops/unique_descriptor.h"

namespace selvarinex::server {

namespace {
// A manifest is a few kilobytes per thousand files; anything far larger is not one of ours.
constexpr long long kLargestManifest = 64LL * 1024 * 1024;

struct Seen {
  long long size = 0;
  std::string sha256;
};

// The pointer leads into manifest.members, so it holds only while the manifest is alive and
// unchanged.
const BackupMember* listed(const BackupManifest& manifest, const std::string& name) {
  for (const auto& member : manifest.members)
    if (member.name == name) return &member;
  return nullptr;
}
}  // namespace

BackupManifest checkArchive(const std::filesystem::path& file) {
  checkCompression(file);
  ArchiveReader reader(file);
  std::map<std::string, Seen> seen;
  std::optional<std::string> manifestText;
  std::string name;
  long long size = 0;
  while (reader.next(name, size)) {
    if (seen.count(name)) throw BackupRefused("the archive holds " + name + " twice");
    const bool isManifest = name == kManifestMember;
    // Tested on the size in the member's header, before the text is gathered in memory.
    if (isManifest && size > kLargestManifest) throw BackupRefused("the manifest is implausibly large");
    Sha256 digest;
    long long read = 0;
    std::string text;
    // Members are hashed piece by piece and only the manifest's text is kept, so a large database
    // does not need memory of its own size.
    reader.read([&](std::string_view piece) {
      digest.add(piece);
      read += static_cast<long long>(piece.size());
      if (isManifest) text.append(piece);
    });
    if (read != size) throw BackupRefused("the archive is damaged: " + name + " is cut short");
    seen[name] = {size, digest.hex()};
    if (isManifest) manifestText = std::move(text);
  }
  // The optional tells a missing manifest from an empty one, which goes on to fromJson.
  if (!manifestText) throw BackupRefused("the archive has no " + std::string(kManifestMember) + ": it is not a whole backup");
  BackupManifest manifest = BackupManifest::fromJson(*manifestText);

  // The manifest cannot hold its own checksum, so its name is put in by hand; otherwise the last
  // loop would refuse it as unlisted.
  std::set<std::string> expected{std::string(kManifestMember)};
  for (const auto& member : manifest.members) {
    expected.insert(member.name);
    const auto found = seen.find(member.name);
    if (found == seen.end()) throw BackupRefused("the archive is missing " + member.name + ", which its manifest lists");
    if (found->second.size != member.size || found->second.sha256 != member.sha256)
      throw BackupRefused(member.name + " does not match its checksum in the manifest: the archive is damaged");
  }
  for (const auto& [member, unused] : seen)
    if (!expected.count(member)) throw BackupRefused("the archive holds " + member + ", which its manifest does not list");
  return manifest;
}

void extractArchive(const std::filesystem::path& file, const BackupManifest& manifest,
                    const std::function<std::optional<std::filesystem::path>(const std::string& member)>& destination) {
  ArchiveReader reader(file);
  std::string name;
  long long size = 0;
  while (reader.next(name, size)) {
    const BackupMember* member = listed(manifest, name);
    if (!member) continue;  // the manifest itself
    const auto target = destination(name);
    if (!target) continue;
    std::filesystem::create_directories(target->parent_path());
    UniqueDescriptor output(::open(target->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (output.get() < 0) throw BackupRefused("cannot create " + target->string() + ": " + std::strerror(errno));
    Sha256 digest;
    reader.read([&](std::string_view piece) {
      digest.add(piece);
      // write() may take only part: of 262144 bytes it might take 100000, and the next pass offers
      // the other 162144.
      while (!piece.empty()) {
        const ssize_t written = ::write(output.get(), piece.data(), piece.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw BackupRefused("cannot write " + target->string() + ": " + std::strerror(errno));
        piece.remove_prefix(static_cast<std::size_t>(written));
      }
    });
    // fsync brings out write errors the kernel had put off, so they are reported before the
    // checksum is compared.
    if (::fsync(output.get()) != 0 || !output.close())
      throw BackupRefused("cannot write " + target->string() + ": " + std::strerror(errno));
    // Checked before the archive was opened for writing too; this catches a file changed since.
    if (digest.hex() != member->sha256) throw BackupRefused(name + " changed since it was checked: the archive is damaged");
  }
}

}  // namespace selvarinex::server
