/*
 * Writes a business's messages as unread, lists the latest ones and marks given ones read. Reading
 * and marking are separate steps, so the caller passes the ids it got from latest on to markRead.
 */
#include "server/store/message_store.h"

#include "server/store/row_reader.h"

namespace selvarinex::server {

void MessageStore::add(Id businessId, const MessageText& text) {
  connection_.sql() << "INSERT INTO messages (business_id, action, message, is_read, created_at)"
                       " VALUES (:business, :action, :message, 0, :at)",
      soci::use(businessId), soci::use(text.action), soci::use(text.message), soci::use(now_);
}

// Newest is judged by the highest id, not by created_at.
std::vector<MessageRow> MessageStore::latest(Id businessId, int limit) {
  std::vector<MessageRow> rows;
  soci::rowset<soci::row> found =
      (connection_.sql().prepare << "SELECT id, action, message, body, is_read, created_at FROM messages"
                                    " WHERE business_id = :business ORDER BY id DESC LIMIT :limit",
       soci::use(businessId), soci::use(limit));
  for (const auto& row : found) {
    RowReader reader(row);
    MessageRow message;
    message.id = reader.integer();
    message.action = reader.text();
    message.message = reader.text();
    message.body = reader.optionalText();
    message.read = reader.flag();
    message.createdAt = reader.integer();
    rows.push_back(std::move(message));
  }
  return rows;
}

void MessageStore::markRead(Id businessId, const std::vector<Id>& messageIds) {
  if (messageIds.empty()) return;
  // Bound by reference below, so the statement is prepared once and each execution picks up the id
  // assigned just before it.
  Id id = 0;
  // The business condition makes an id that belongs to another business match no row, so that
  // message stays as it was.
  soci::statement update =
      (connection_.sql().prepare << "UPDATE messages SET is_read = 1 WHERE id = :id AND business_id = :business",
       soci::use(id), soci::use(businessId));
  for (const Id each : messageIds) {
    id = each;
    update.execute(true);
  }
}

}  // namespace selvarinex::server
