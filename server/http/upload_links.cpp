#include "server/http/upload_links.h"

#include "server/store/upload_folder.h"

namespace selvarinex::server {

namespace {
std::string uploadsPrefix(const ServerOptions& options) {
  std::string base = options.publicUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/uploads/";
}
}  // namespace

std::string uploadLink(const ServerOptions& options, std::string_view name) {
  return uploadsPrefix(options) + std::string(name);
}

std::optional<std::string> uploadNameFromLink(const ServerOptions& options, std::string_view link) {
  const std::string prefix = uploadsPrefix(options);
  if (link.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string name(link.substr(prefix.size()));
  if (!UploadFolder::isStoredName(name)) return std::nullopt;
  return name;
}

}  // namespace selvarinex::server
