#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

// What a message says: "action" is its title, "message" its text.
struct MessageText {
  std::string action;
  std::string message;
};

struct MessageRow {
  Id id = 0;
  std::string action;
  std::string message;
  std::optional<std::string> body;
  bool read = false;
  long long createdAt = 0;
};

// A business's messages. Writers call add() inside the transaction of the change the message tells
// about, so the two are kept or undone together.
class MessageStore {
 public:
  MessageStore(Connection& connection, long long nowMs) : connection_(connection), now_(nowMs) {}

  void add(Id businessId, const MessageText& text);
  // The newest `limit` messages, newest first, with their read marks as they were before this read.
  std::vector<MessageRow> latest(Id businessId, int limit);
  // Marks exactly these messages read (those just answered), so one arriving meanwhile stays unread.
  void markRead(Id businessId, const std::vector<Id>& messageIds);

 private:
  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server
