// Update files of the desktop application under /downloads/: "desktopversion" (the latest version as
// text), the installer ("app.deb", "app.exe") and its signature (".sig"), as scripts/publish-release
// puts them into DATA/downloads. Only these names are served, so no request names another file.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "server/http/byte_range.h"
#include "server/http/http_error.h"
#include "server/http/routes.h"

namespace selvarinex::server {

namespace {
constexpr std::string_view kDownloadsPath = "/downloads/";

std::string contentTypeOf(const std::string& name) {
  if (name == "desktopversion") return "text/plain; charset=utf-8";
  if (name.ends_with(".deb")) return "application/vnd.debian.binary-package";
  return "application/octet-stream";
}

std::string readPart(const std::filesystem::path& file, std::uint64_t first, std::uint64_t length) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(length, '\0');
  if (!in.seekg(static_cast<std::streamoff>(first)) ||
      !in.read(bytes.data(), static_cast<std::streamsize>(length)))
    throw std::runtime_error("cannot read a published file: " + std::string(std::strerror(errno)));
  return bytes;
}

void sendDownload(Call& call) {
  const std::string name = call.request.path.substr(kDownloadsPath.size());
  const std::filesystem::path file = call.context.options.dataDir / "downloads" / name;
  std::error_code missing;
  const std::uint64_t size = std::filesystem::file_size(file, missing);
  if (missing) throw HttpError::notFound("Nothing is published as " + name);

  // A new release replaces the files under the same names: clients must always ask again.
  call.response.headers.push_back({"Cache-Control", "no-cache"});
  call.response.headers.push_back({"Accept-Ranges", "bytes"});
  const RangeRequest wanted = byteRangeOf(call.request.header("Range"), size);
  if (wanted.kind == RangeRequest::Kind::unsatisfiable) {
    call.response.headers.push_back({"Content-Range", "bytes */" + std::to_string(size)});
    throw HttpError(416, name + " has " + std::to_string(size) + " bytes; the range asked for starts past its end");
  }
  if (wanted.kind == RangeRequest::Kind::part) {
    call.response.status = 206;
    call.response.headers.push_back({"Content-Range", "bytes " + std::to_string(wanted.range.first) + "-" +
                                                          std::to_string(wanted.range.last) + "/" + std::to_string(size)});
    call.response.setContent(readPart(file, wanted.range.first, wanted.range.length()), contentTypeOf(name));
    return;
  }
  call.response.status = 200;
  call.response.setContent(size == 0 ? std::string() : readPart(file, 0, size), contentTypeOf(name));
}
}  // namespace

void registerDownloadRoutes(Routes& routes) {
  routes.site.get(std::string(kDownloadsPath) + R"((desktopversion|app\.(exe|deb)(\.sig)?))", Access::anyone(),
                  sendDownload);
}

}  // namespace selvarinex::server
