#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "server/store/database.h"

namespace selvarinex::server {

// "2025-03-15" or "2025-03-15T09:30:00", read as UTC; none when it is neither.
std::optional<long long> parseFeedbackSince(const std::string& text);

// Prints the feedback received from `sinceMs` on, oldest first, for the operator: time (UTC),
// business, user e-mail, route, version, the text (indented, control characters escaped so a user
// cannot drive the operator's terminal) and the screenshot's path.
void printFeedback(Connection& connection, const std::filesystem::path& dataDir, long long sinceMs, std::ostream& out);

}  // namespace selvarinex::server
