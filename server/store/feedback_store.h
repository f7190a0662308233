#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

struct NewFeedback {
  Id userId = 0;
  Id businessId = 0;
  std::string text;
  std::string route;
  std::string version;
  std::optional<std::string> screenshot;  // the file's path below the data folder
};

// One feedback as the operator reads it, with who sent it.
struct FeedbackRow {
  Id id = 0;
  long long createdAt = 0;
  std::string businessName;
  std::string userEmail;
  std::string route;
  std::string version;
  std::string text;
  std::optional<std::string> screenshot;
};

class FeedbackStore {
 public:
  FeedbackStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  void add(const NewFeedback& feedback);
  // Oldest first, from the instant on.
  std::vector<FeedbackRow> since(long long fromMs);

 private:
  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
