/*
 * Stores picture bytes as files under random names and finds them again by name. store() makes the
 * name from randomUploadStem() and the given extension; read(), holds() and remove() first pass
 * the name through isStoredName(), so one of another shape is turned away before a path is built
 * from it.
 */
#include "server/store/upload_folder.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "server/common/durable_file.h"
#include "server/common/picture_format.h"

namespace selvarinex::server {

namespace {
constexpr std::size_t kUploadNameBytes = 16;

std::string randomUploadStem() {
  unsigned char random[kUploadNameBytes];
  randombytes_buf(random, sizeof random);
  // Two digits per byte and the terminating NUL that sodium_bin2hex() writes: 33 characters for 16
  // bytes.
  char hex[kUploadNameBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);
  return hex;
}
}  // namespace

bool UploadFolder::isStoredName(std::string_view name) {
  const auto dot = name.find('.');
  // Without a dot find() gives npos, which is not 32 either, so empty and dotless names fail here
  // too.
  if (dot != kUploadNameBytes * 2) return false;
  const auto stem = name.substr(0, dot);
  const bool hex = std::all_of(stem.begin(), stem.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  return hex && pictureFormatForExtension(name.substr(dot + 1)).has_value();
}

std::string UploadFolder::store(std::string_view bytes, std::string_view extension) {
  std::filesystem::create_directories(folder_);
  // The extension comes without its dot and has to be one pictureFormatForExtension() knows, or
  // isStoredName() refuses the new name later.
  const std::string name = randomUploadStem() + "." + std::string(extension);
  // Whole or not at all, and on the disk before anyone is given its link: other processes serve it too.
  writeFileDurably(folder_ / name, bytes);
  return name;
}

std::optional<std::string> UploadFolder::read(std::string_view name) const {
  if (!isStoredName(name)) return std::nullopt;
  std::ifstream in(folder_ / std::string(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool UploadFolder::holds(std::string_view name) const {
  std::error_code ignored;
  return isStoredName(name) && std::filesystem::is_regular_file(folder_ / std::string(name), ignored);
}

void UploadFolder::remove(std::string_view name) {
  if (!isStoredName(name)) return;
  // With an error code the call does not throw when the file is already gone.
  std::error_code ignored;
  std::filesystem::remove(folder_ / std::string(name), ignored);
}

}  // namespace selvarinex::server
