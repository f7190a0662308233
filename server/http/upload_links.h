#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/app/server_options.h"

namespace selvarinex::server {

// The public address of a stored upload: "<public URL>/uploads/<name>".
std::string uploadLink(const ServerOptions& options, std::string_view name);
// The stored name a link of this service points at; none for another host's address, another
// path, or a name the service would never store.
std::optional<std::string> uploadNameFromLink(const ServerOptions& options, std::string_view link);

}  // namespace selvarinex::server
