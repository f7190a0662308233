#include "server/app/feedback_listing.h"

#include <sstream>

#include "server/common/local_time.h"
#include "server/common/log_escaping.h"
#include "server/store/feedback_store.h"

namespace selvarinex::server {

std::optional<long long> parseFeedbackSince(const std::string& text) { return parseLocalDateTime(text, 0); }

void printFeedback(Connection& connection, const std::filesystem::path& dataDir, long long sinceMs, std::ostream& out) {
  const auto rows = FeedbackStore(connection, sinceMs).since(sinceMs);
  if (rows.empty() && sinceMs <= 0) out << "No feedback yet\n";
  if (rows.empty() && sinceMs > 0) out << "No feedback since " << localDateTime(sinceMs, 0) << " UTC\n";
  for (const auto& row : rows) {
    out << localDateTime(row.createdAt, 0) << " UTC  " << escapedForLog(row.businessName) << "  "
        << escapedForLog(row.userEmail) << "  route " << escapedForLog(row.route) << "  version "
        << escapedForLog(row.version) << "\n";
    std::istringstream lines(row.text);
    for (std::string line; std::getline(lines, line);) out << "    " << escapedForLog(line) << "\n";
    out << "    screenshot: " << (row.screenshot ? (dataDir / *row.screenshot).string() : std::string("none")) << "\n\n";
  }
}

}  // namespace selvarinex::server
