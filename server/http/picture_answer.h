#pragma once

#include <string>
#include <string_view>

#include "server/http/call.h"

namespace selvarinex::server {

// Answers a picture that never changes under its name (advert banners, uploads): cacheable for a
// day, with an ETag; If-None-Match with that tag answers 304 without the bytes.
void replyPicture(Call& call, std::string bytes, std::string_view contentType);

}  // namespace selvarinex::server
