#include "server/store/session_store.h"

#include "server/store/row_reader.h"

namespace selvarinex::server {

void SessionStore::create(Id userId, const std::string& tokenDigest, long long nowMs, long long expiresAtMs) {
  connection_.sql() << "INSERT INTO sessions (user_id, token_hash, created_at, expires_at)"
                       " VALUES (:user, :hash, :at, :expires)",
      soci::use(userId), soci::use(tokenDigest), soci::use(nowMs), soci::use(expiresAtMs);
}

std::optional<SessionHolder> SessionStore::holder(const std::string& tokenDigest, long long nowMs) {
  soci::row row;
  connection_.sql() << "SELECT u.id, u.business_id, u.branch_id, u.is_owner, b.type FROM sessions s"
                       " JOIN users u ON u.id = s.user_id JOIN businesses b ON b.id = u.business_id"
                       " WHERE s.token_hash = :hash AND s.expires_at > :now AND u.status = 'ACTIVE'"
                       " AND b.status = 'ACTIVE'",
      soci::use(tokenDigest), soci::use(nowMs), soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader reader(row);
  SessionHolder found;
  found.userId = reader.integer();
  found.businessId = reader.integer();
  found.branchId = reader.integer();
  found.owner = reader.flag();
  found.businessType = reader.text();
  return found;
}

void SessionStore::dropExpired(Id userId, long long nowMs) {
  connection_.sql() << "DELETE FROM sessions WHERE user_id = :user AND expires_at <= :now", soci::use(userId),
      soci::use(nowMs);
}

void SessionStore::dropAll(Id userId) {
  connection_.sql() << "DELETE FROM sessions WHERE user_id = :user", soci::use(userId);
}

}  // namespace selvarinex::server
