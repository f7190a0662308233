/*
 * Recognises picture formats from a file's leading bytes or from its extension, and answers both
 * from the same three constants, so the extension and content type of a format agree either way.
 */
#include "server/common/picture_format.h"

#include <array>

namespace selvarinex::server {

namespace {
constexpr PictureFormat kPng{"png", "image/png"};
constexpr PictureFormat kJpeg{"jpg", "image/jpeg"};
constexpr PictureFormat kWebp{"webp", "image/webp"};
constexpr std::array kPictureFormats{kPng, kJpeg, kWebp};

bool startsWithBytes(std::string_view bytes, std::string_view signature) {
  // substr stops at the end of the input, so bytes shorter than the signature compare unequal.
  return bytes.substr(0, signature.size()) == signature;
}
}  // namespace

std::optional<PictureFormat> pictureFormatOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (startsWithBytes(bytes, "\x89PNG\r\n\x1a\n"sv)) return kPng;
  if (startsWithBytes(bytes, "\xff\xd8\xff"sv)) return kJpeg;
  // RIFF, four bytes of length, WEBP.
  if (bytes.size() >= 12 && startsWithBytes(bytes, "RIFF"sv) && bytes.substr(8, 4) == "WEBP"sv) return kWebp;
  return std::nullopt;
}

// The comparison is exact: "jpeg" and "PNG" give none.
std::optional<PictureFormat> pictureFormatForExtension(std::string_view extension) {
  for (const auto& format : kPictureFormats)
    if (format.extension == extension) return format;
  return std::nullopt;
}

}  // namespace selvarinex::server
