#pragma once

#include <optional>
#include <string_view>

namespace selvarinex::server {

// A picture format we accept for uploads, with the extension its files get and the content type
// they are served with.
struct PictureFormat {
  std::string_view extension;  // "png", "jpg", "webp"
  std::string_view contentType;
};

// The format the bytes themselves declare (their signature); none for anything else, whatever a
// file name or a declared content type claims.
std::optional<PictureFormat> pictureFormatOf(std::string_view bytes);
// The format of a stored file's extension; none for an extension we never give.
std::optional<PictureFormat> pictureFormatForExtension(std::string_view extension);

}  // namespace selvarinex::server
