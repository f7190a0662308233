#pragma once

#include <optional>
#include <string>

#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

// What a valid access token says about its holder.
struct SessionHolder {
  Id userId = 0;
  Id businessId = 0;
  Id branchId = 0;
  bool owner = false;
  std::string businessType;
};

// Sessions are stored by the digest of their token, never the token itself.
class SessionStore {
 public:
  explicit SessionStore(Connection& connection) : connection_(connection) {}

  void create(Id userId, const std::string& tokenDigest, long long nowMs, long long expiresAtMs);
  std::optional<SessionHolder> holder(const std::string& tokenDigest, long long nowMs);
  void dropExpired(Id userId, long long nowMs);
  void dropAll(Id userId);

 private:
  Connection& connection_;
};

}  // namespace selvarinex::server
