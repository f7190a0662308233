#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <spdlog/formatter.h>

namespace selvarinex::server {

// Text as a log line may hold it: whatever a request carried must not start a line of its own, move
// the terminal's cursor or hide what follows. Control characters (C0, DEL, C1), the Unicode line
// and paragraph separators and bytes that are not UTF-8 become \xNN for each byte, a backslash
// becomes \\ so an escape cannot be faked; every other UTF-8 text stays as it is.
std::string escapedForLog(std::string_view text);

// Lays out each line with `pattern` (spdlog's syntax) after escaping its message with
// escapedForLog, so no logged value, whoever logs it, can forge a line.
std::unique_ptr<spdlog::formatter> escapingLogFormatter(const std::string& pattern);

}  // namespace selvarinex::server
