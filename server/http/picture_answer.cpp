/*
 * Answers with a picture, or with a bare 304 when the client already holds the same bytes.
 */
#include "server/http/picture_answer.h"

#include <cstdint>
#include <cstdio>

namespace selvarinex::server {

namespace {
// A tag that changes with the picture's bytes (FNV-1a).
std::string pictureEntityTag(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  // The byte is unsigned, so values from 128 up are not sign-extended into the hash.
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ULL;
  char tag[20];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(hash));
  return "\"" + std::string(tag) + "\"";
}
}  // namespace

void replyPicture(Call& call, std::string bytes, std::string_view contentType) {
  const std::string tag = pictureEntityTag(bytes);
  // Set before the branch, so the 304 carries both headers too.
  call.response.headers.push_back({"Cache-Control", "public, max-age=86400"});
  call.response.headers.push_back({"ETag", tag});
  if (call.request.header("If-None-Match") == tag) {
    call.response.status = 304;
    return;
  }
  call.response.status = 200;
  call.response.setContent(std::move(bytes), std::string(contentType));
}

}  // namespace selvarinex::server
