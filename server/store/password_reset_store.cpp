/*
 * Keeps reset codes by their digest, with the time each expires and the time it was used. A code
 * is live while unused and before its expiry: replaceCodes() stores one, liveCodeOwner() finds
 * whose it is and useCode() ends it.
 */
#include "server/store/password_reset_store.h"

namespace selvarinex::server {

bool PasswordResetStore::digestInUse(const std::string& codeDigest, long long nowMs) {
  return liveCodeOwner(codeDigest, nowMs).has_value();
}

void PasswordResetStore::replaceCodes(Id userId, const std::string& codeDigest, long long nowMs,
                                      long long expiresAtMs) {
  // Clears the user's codes, used or not, and everyone's expired ones, before the new row goes in.
  connection_.sql() << "DELETE FROM password_resets WHERE user_id = :user OR expires_at <= :now", soci::use(userId),
      soci::use(nowMs);
  connection_.sql() << "INSERT INTO password_resets (user_id, code_hash, created_at, expires_at)"
                       " VALUES (:user, :hash, :at, :expires)",
      soci::use(userId), soci::use(codeDigest), soci::use(nowMs), soci::use(expiresAtMs);
}

void PasswordResetStore::dropExpired(long long nowMs) {
  connection_.sql() << "DELETE FROM password_resets WHERE expires_at <= :now", soci::use(nowMs);
}

std::optional<Id> PasswordResetStore::liveCodeOwner(const std::string& codeDigest, long long nowMs) {
  Id userId = 0;
  // The exact opposite of the expiry test in the deletes: a code expiring at 1000 is live at 999
  // and no longer at 1000.
  connection_.sql() << "SELECT user_id FROM password_resets WHERE code_hash = :hash AND used_at IS NULL"
                       " AND expires_at > :now ORDER BY created_at DESC LIMIT 1",
      soci::use(codeDigest), soci::use(nowMs), soci::into(userId);
  if (!connection_.sql().got_data()) return std::nullopt;
  return userId;
}

// Read the owner with liveCodeOwner() first: afterwards the code no longer counts as live.
void PasswordResetStore::useCode(const std::string& codeDigest, long long nowMs) {
  connection_.sql() << "UPDATE password_resets SET used_at = :now WHERE code_hash = :hash AND used_at IS NULL",
      soci::use(nowMs), soci::use(codeDigest);
}

}  // namespace selvarinex::server
