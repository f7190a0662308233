/*
 * Replaces a file in one step by writing a temporary neighbour, flushing it, renaming it over the
 * target and then flushing the folder. The order matters: renaming before the flush could leave
 * the final name on incomplete data after a power cut.
 */
#include "server/common/durable_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace selvarinex::server {

namespace {
void writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes, so the loop goes on with the rest; a result of zero
    // counts as failure rather than looping forever.
    if (written <= 0) throw std::runtime_error(std::string("write failed: ") + std::strerror(errno));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}
}  // namespace

std::filesystem::path temporaryNameBeside(const std::filesystem::path& file) {
  unsigned char random[8];
  randombytes_buf(random, sizeof random);
  char hex[sizeof random * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);
  // Staying in the same folder keeps the rename within one file system, where it is atomic.
  return file.parent_path() / ("." + file.filename().string() + "." + hex + ".part");
}

void syncToDisk(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
  const int result = ::fsync(descriptor);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(descriptor);
  if (result != 0) throw std::runtime_error("cannot flush " + path.string() + ": " + std::strerror(error));
}

void writeFileDurably(const std::filesystem::path& file, std::string_view bytes) {
  const std::string partial = temporaryNameBeside(file).string();
  const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
  bool open = true;
  try {
    writeAll(descriptor, bytes);
    if (::fsync(descriptor) != 0) throw std::runtime_error(std::string("flush failed: ") + std::strerror(errno));
    // Cleared before close is tried, so the handler does not close the descriptor a second time
    // when close itself reports an error.
    open = false;
    if (::close(descriptor) != 0) throw std::runtime_error(std::string("close failed: ") + std::strerror(errno));
    std::filesystem::rename(partial, file);
  } catch (const std::exception& failure) {
    if (open) ::close(descriptor);
    ::unlink(partial.c_str());
    throw std::runtime_error("cannot write " + file.string() + ": " + failure.what());
  }
  syncToDisk(file.parent_path());
}

}  // namespace selvarinex::server
