#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace selvarinex::server {

// The uploaded pictures' bytes: files in DATA/uploads, each under a random name the service chose
// (32 hexadecimal digits and the extension of the detected format), so nothing a client sends ever
// becomes part of a path.
class UploadFolder {
 public:
  explicit UploadFolder(const std::filesystem::path& dataDir) : folder_(dataDir / "uploads") {}

  // Writes the bytes under a new name with `extension` and returns the name. The file appears
  // whole or not at all.
  std::string store(std::string_view bytes, std::string_view extension);
  // The bytes of a stored file; none for a name store() would not make or a file that is not there.
  std::optional<std::string> read(std::string_view name) const;
  // True when a file of that stored name is there.
  bool holds(std::string_view name) const;
  void remove(std::string_view name);

  // True for the names store() makes: 32 lowercase hexadecimal digits, ".", a picture extension.
  static bool isStoredName(std::string_view name);

 private:
  std::filesystem::path folder_;
};

}  // namespace selvarinex::server
