/*
 * Writes the rows, in the order given, as one JSON array straight into a string.
 */
#include "server/http/message_json.h"

#include "server/http/json_stream.h"

namespace selvarinex::server {

std::string messageListAnswer(const std::vector<MessageRow>& rows) {
  std::string body;
  body.reserve(rows.size() * 200 + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& row : rows) {
    out.beginObject();
    out.key("id").integer(row.id);
    out.key("action").text(row.action);
    out.key("message").text(row.message);
    out.key("body").orNull(row.body);
    out.key("read").boolean(row.read);
    out.endObject();
  }
  // Closing the array also cuts off the stream's spare room, so `body` is exact when returned.
  out.endArray();
  return body;
}

}  // namespace selvarinex::server
