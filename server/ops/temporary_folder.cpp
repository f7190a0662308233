/*
 * Makes a uniquely named working folder and deletes it with its owner.
 */
#include "server/ops/temporary_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace selvarinex::server {

TemporaryFolder::TemporaryFolder(const std::filesystem::path& parent, const std::string& prefix) {
  std::string pattern = (parent / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
  // buffer.
  std::vector<char> writable(pattern.begin(), pattern.end());
  writable.push_back('\0');
  if (!::mkdtemp(writable.data()))
    throw std::runtime_error("cannot make a working folder in " + parent.string() + ": " + std::strerror(errno));
  path_ = writable.data();
}

TemporaryFolder::~TemporaryFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace selvarinex::server
