/*
 * Packs files and byte strings into a zstd-compressed tar, and reads archives back member by
 * member. When writing, data goes from addFile or addBytes to libarchive, which hands tar blocks
 * to Compressor through callbacks, and Compressor writes the zstd output to the descriptor. finish
 * must come last, as it writes the tar's end and closes the zstd frame. When reading, next selects
 * a member and read then delivers its data.
 */
#include "server/ops/archive_io.h"

#include <archive.h>
#include <archive_entry.h>
#include <zstd.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "server/ops/backup_error.h"
#include "server/ops/sha256.h"
#include "server/ops/unique_descriptor.h"

namespace selvarinex::server {

namespace {
constexpr std::size_t kChunk = 256 * 1024;

// archive_error_string gives null when no error was recorded, and a std::string must not be built
// from null.
std::string problem(archive* handle) {
  const char* text = archive_error_string(handle);
  return text ? text : "unknown error";
}
}  // namespace

// libarchive writes the tar; the zstd stream is ours, because libarchive's own zstd filter leaves out
// the frame checksum: with it a reader notices any changed byte, padding and headers included.
struct ArchiveWriter::Compressor {
  explicit Compressor(int descriptor_) : descriptor(descriptor_) {}
  ~Compressor() { ZSTD_freeCCtx(context); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  int descriptor;
  // May be null when memory runs out; the ArchiveWriter constructor tests it before use, and
  // ZSTD_freeCCtx accepts null.
  ZSTD_CCtx* context = ZSTD_createCCtx();
  std::vector<char> output = std::vector<char>(ZSTD_CStreamOutSize());
  std::string failure;

  // Feeds `bytes` (or, with ZSTD_e_end, finishes the frame) and writes what comes out.
  bool feed(std::string_view bytes, ZSTD_EndDirective mode) {
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    for (;;) {
      ZSTD_outBuffer out{output.data(), output.size(), 0};
      const std::size_t left = ZSTD_compressStream2(context, &out, &in, mode);
      if (ZSTD_isError(left)) {
        failure = std::string("zstd: ") + ZSTD_getErrorName(left);
        return false;
      }
      for (std::size_t written = 0; written < out.pos;) {
        const ssize_t result = ::write(descriptor, output.data() + written, out.pos - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
          failure = std::string("write failed: ") + std::strerror(errno);
          return false;
        }
        written += static_cast<std::size_t>(result);
      }
      // While feeding, it is enough that the input is used up, as zstd may hold compressed bytes
      // back for a later call. When ending, left tells what is still to be flushed, so the loop
      // goes on until it is 0; stopping sooner would cut off the frame's end and its checksum.
      const bool done = mode == ZSTD_e_end ? left == 0 : in.pos == in.size;
      if (done) return true;
    }
  }

  // Claims the full length because feed returns true only once all of it is consumed. This member
  // hides the system call of the same name, so feed has to spell it ::write.
  static la_ssize_t write(archive* handle, void* self, const void* bytes, std::size_t length) {
    auto& compressor = *static_cast<Compressor*>(self);
    if (compressor.feed(std::string_view(static_cast<const char*>(bytes), length), ZSTD_e_continue))
      return static_cast<la_ssize_t>(length);
    archive_set_error(handle, EIO, "%s", compressor.failure.c_str());
    return -1;
  }

  static int close(archive* handle, void* self) {
    auto& compressor = *static_cast<Compressor*>(self);
    if (compressor.feed({}, ZSTD_e_end)) return ARCHIVE_OK;
    archive_set_error(handle, EIO, "%s", compressor.failure.c_str());
    return ARCHIVE_FATAL;
  }
};

ArchiveWriter::ArchiveWriter(int descriptor)
    : compressor_(std::make_unique<Compressor>(descriptor)), archive_(archive_write_new()) {
  if (!archive_ || !compressor_->context) throw std::runtime_error("libarchive or zstd could not start");
  ZSTD_CCtx_setParameter(compressor_->context, ZSTD_c_compressionLevel, 3);
  ZSTD_CCtx_setParameter(compressor_->context, ZSTD_c_checksumFlag, 1);
  // pax keeps long names and large sizes; `tar --zstd -xf` reads the result.
  if (archive_write_set_format_pax_restricted(archive_) != ARCHIVE_OK ||
      archive_write_open(archive_, compressor_.get(), nullptr, &Compressor::write, &Compressor::close) != ARCHIVE_OK) {
    const std::string reason = problem(archive_);
    archive_write_free(archive_);
    throw std::runtime_error("cannot start the archive: " + reason);
  }
}

// The body runs before the members are destroyed, so Compressor still exists while libarchive
// shuts down. Without archive_write_fail, archive_write_free would close the archive and write out
// a proper ending for it.
ArchiveWriter::~ArchiveWriter() {
  // Unfinished: the file is abandoned by the caller, so its end need not be written.
  if (!finished_) archive_write_fail(archive_);
  archive_write_free(archive_);
}

// The size goes into the tar header ahead of the data, so callers must know it beforehand and then
// write just that many bytes.
void ArchiveWriter::header(const std::string& name, long long size) {
  std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
  archive_entry_set_pathname(entry.get(), name.c_str());
  archive_entry_set_size(entry.get(), size);
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0600);
  archive_entry_set_mtime(entry.get(), std::time(nullptr), 0);
  if (archive_write_header(archive_, entry.get()) != ARCHIVE_OK)
    throw std::runtime_error("cannot write " + name + " into the archive: " + problem(archive_));
}

void ArchiveWriter::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const la_ssize_t written = archive_write_data(archive_, bytes.data(), bytes.size());
    // Zero is a failure too: libarchive takes nothing beyond the size given in the header, and
    // retrying would loop forever.
    if (written <= 0) throw std::runtime_error("cannot write the archive: " + problem(archive_));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::optional<BackupMember> ArchiveWriter::addFile(const std::string& name, const std::filesystem::path& source) {
  const int descriptor = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  // Pictures are removed now and then (a replaced logo); one gone since the listing is not backed up.
  if (descriptor < 0 && errno == ENOENT) return std::nullopt;
  if (descriptor < 0) throw std::runtime_error("cannot read " + source.string() + ": " + std::strerror(errno));
  const UniqueDescriptor closer(descriptor);
  struct stat status {};
  // Asked of the open descriptor, not the path, so the size belongs to the file being read even if
  // the path is replaced meanwhile.
  if (::fstat(descriptor, &status) != 0) throw std::runtime_error("cannot read " + source.string());
  const auto size = static_cast<long long>(status.st_size);
  header(name, size);
  Sha256 digest;
  std::vector<char> buffer(kChunk);
  long long copied = 0;
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::runtime_error("cannot read " + source.string() + ": " + std::strerror(errno));
    // Stops before passing on more than the header promised. With size 1000, a first read of 1200
    // leaves copied at 0, and a file that ends early leaves it at, say, 900; the test below
    // refuses both.
    if (got == 0 || copied + got > size) break;
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    copied += got;
    digest.add(piece);
    write(piece);
  }
  // Files in the data folder are written whole and renamed, never changed in place; one that was
  // anyway would make the archive lie about it.
  if (copied != size) throw std::runtime_error(source.string() + " changed while it was copied");
  return BackupMember{name, size, digest.hex()};
}

BackupMember ArchiveWriter::addBytes(const std::string& name, std::string_view bytes) {
  header(name, static_cast<long long>(bytes.size()));
  Sha256 digest;
  digest.add(bytes);
  write(bytes);
  return {name, static_cast<long long>(bytes.size()), digest.hex()};
}

// finished_ is set only after success, so when the close fails the destructor still abandons the
// archive. The descriptor is left open and unsynced for the caller.
void ArchiveWriter::finish() {
  if (archive_write_close(archive_) != ARCHIVE_OK) throw std::runtime_error("cannot finish the archive: " + problem(archive_));
  finished_ = true;
}

void checkCompression(const std::filesystem::path& file) {
  UniqueDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (input.get() < 0) throw BackupRefused("cannot open " + file.string() + ": " + std::strerror(errno));
  std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), &ZSTD_freeDCtx);
  std::vector<char> in(ZSTD_DStreamInSize());
  std::vector<char> out(ZSTD_DStreamOutSize());
  std::size_t left = 1;  // what the current frame still needs; 0 between frames
  bool first = true;
  for (;;) {
    const ssize_t got = ::read(input.get(), in.data(), in.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw BackupRefused("cannot read " + file.string() + ": " + std::strerror(errno));
    if (got == 0) break;
    // The four bytes must come with the first read, so a 3-byte file is refused here, while an
    // empty one reaches the test after the loop.
    if (first && (got < 4 || std::memcmp(in.data(), "\x28\xb5\x2f\xfd", 4) != 0))  // ZSTD_MAGICNUMBER
      throw BackupRefused(file.string() + " is not a backup archive (not zstd-compressed)");
    first = false;
    ZSTD_inBuffer buffer{in.data(), static_cast<std::size_t>(got), 0};
    // One block of input can expand to many output buffers, each overwriting the one before. zstd
    // compares the checksum itself at the frame's end and reports a mismatch as an error.
    while (buffer.pos < buffer.size) {
      ZSTD_outBuffer discard{out.data(), out.size(), 0};
      left = ZSTD_decompressStream(context.get(), &discard, &buffer);
      if (ZSTD_isError(left)) throw BackupRefused(std::string("the archive is damaged: ") + ZSTD_getErrorName(left));
    }
  }
  if (first) throw BackupRefused(file.string() + " is empty");
  if (left != 0) throw BackupRefused("the archive is damaged: it is cut short");
}

ArchiveReader::ArchiveReader(const std::filesystem::path& file) : archive_(archive_read_new()) {
  if (!archive_) throw std::runtime_error("libarchive could not start");
  archive_read_support_filter_all(archive_);
  archive_read_support_format_tar(archive_);
  if (archive_read_open_filename(archive_, file.c_str(), kChunk) != ARCHIVE_OK) {
    const std::string reason = problem(archive_);
    // Freed by hand, as the destructor does not run when the constructor throws; the reason is
    // copied first because its text belongs to the handle.
    archive_read_free(archive_);
    throw BackupRefused("cannot open " + file.string() + " as a backup archive: " + reason);
  }
}

ArchiveReader::~ArchiveReader() { archive_read_free(archive_); }

// Data of the current member that was not read is skipped, which lets extractArchive pass over a
// member with a plain continue. The entry belongs to the reader and is not freed here. Warnings
// from libarchive are refused like errors.
bool ArchiveReader::next(std::string& name, long long& size) {
  archive_entry* entry = nullptr;
  const int result = archive_read_next_header(archive_, &entry);
  if (result == ARCHIVE_EOF) return false;
  if (result != ARCHIVE_OK) throw BackupRefused("the archive is damaged: " + problem(archive_));
  name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
  if (archive_entry_filetype(entry) != AE_IFREG) throw BackupRefused("the archive holds something other than files: " + name);
  size = archive_entry_size(entry);
  return true;
}

// An empty member never reaches take. The buffer is reused, so a piece is valid only during the
// call. take runs from this loop rather than inside libarchive's C code, so it may throw.
void ArchiveReader::read(const std::function<void(std::string_view)>& take) {
  std::vector<char> buffer(kChunk);
  for (;;) {
    const la_ssize_t got = archive_read_data(archive_, buffer.data(), buffer.size());
    if (got < 0) throw BackupRefused("the archive is damaged: " + problem(archive_));
    if (got == 0) return;
    take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
}

}  // namespace selvarinex::server
