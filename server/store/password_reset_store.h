#pragma once

#include <optional>
#include <string>

#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

// Reset codes, stored by digest. A new code replaces the user's earlier unused ones.
class PasswordResetStore {
 public:
  explicit PasswordResetStore(Connection& connection) : connection_(connection) {}

  // False when another live code has the same digest; the caller draws a new code.
  bool digestInUse(const std::string& codeDigest, long long nowMs);
  void replaceCodes(Id userId, const std::string& codeDigest, long long nowMs, long long expiresAtMs);
  void dropExpired(long long nowMs);
  // The user a live (unused, unexpired) code belongs to.
  std::optional<Id> liveCodeOwner(const std::string& codeDigest, long long nowMs);
  void useCode(const std::string& codeDigest, long long nowMs);

 private:
  Connection& connection_;
};

}  // namespace selvarinex::server
