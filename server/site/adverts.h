#pragma once

#include <optional>
#include <string_view>

namespace selvarinex::server {

// The advert banners of the buying screen (server/site/adverts/*.png, compiled in): the PNG bytes
// of "1.png", "2.png" or "4.png"; none for any other name.
std::optional<std::string_view> advertPicture(std::string_view fileName);

}  // namespace selvarinex::server
