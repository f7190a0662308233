#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/ops/backup_manifest.h"

struct archive;

namespace selvarinex::server {

// Writes a tar archive compressed with zstd, with the frame's checksum, to an open file descriptor
// (the caller owns the file: its temporary name, its mode, the rename). Each member is hashed as it
// is written.
class ArchiveWriter {
 public:
  explicit ArchiveWriter(int descriptor);
  ~ArchiveWriter();
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  // None when the file is gone (removed since it was listed).
  std::optional<BackupMember> addFile(const std::string& name, const std::filesystem::path& source);
  BackupMember addBytes(const std::string& name, std::string_view bytes);
  // Writes the archive's end; throws when anything could not be written.
  void finish();

 private:
  void header(const std::string& name, long long size);
  void write(std::string_view bytes);

  struct Compressor;
  std::unique_ptr<Compressor> compressor_;  // outlives archive_, which writes through it
  archive* archive_;
  bool finished_ = false;
};

// Decompresses the whole file, discarding what comes out, to check the zstd frames' own checksums to
// the last byte: the tar reader stops at the archive's end marker, before the checksum at the very end
// of the file. Throws BackupRefused for a file that is not zstd, is cut short or changed.
void checkCompression(const std::filesystem::path& file);

// Reads a tar archive (any compression libarchive knows) member by member. Every failure, of the
// file or of its compression, is a BackupRefused naming it.
class ArchiveReader {
 public:
  explicit ArchiveReader(const std::filesystem::path& file);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // Moves to the next member; false at the end. Names only regular files: anything else is refused.
  bool next(std::string& name, long long& size);
  // The current member's bytes, piece by piece, to `take`.
  void read(const std::function<void(std::string_view)>& take);

 private:
  archive* archive_;
};

}  // namespace selvarinex::server
