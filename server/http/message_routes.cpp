// A business's messages, at the root beside the API ("/message/{businessId}") where the application
// reads them. Reading them marks them read.

#include "server/http/http_error.h"
#include "server/http/message_json.h"
#include "server/http/routes.h"
#include "server/store/message_store.h"

namespace selvarinex::server {

namespace {
// The screen lists what a person can take in; older messages stay stored but are not answered.
constexpr int kLatestMessages = 500;

void listMessages(Call& call) {
  const Id businessId = call.pathId();
  if (businessId != call.caller().businessId)
    throw HttpError::forbidden("Business #" + std::to_string(businessId) +
                               " is not yours: you can read only the messages of your own business");

  Transaction transaction(call.db());
  MessageStore messages(call.db(), call.now());
  const std::vector<MessageRow> rows = messages.latest(businessId, kLatestMessages);
  std::vector<Id> unread;
  for (const auto& row : rows)
    if (!row.read) unread.push_back(row.id);
  messages.markRead(businessId, unread);
  transaction.commit();
  call.replyJsonText(messageListAnswer(rows));
}
}  // namespace

void registerMessageRoutes(Routes& routes) {
  routes.site.get(R"(/message/(\d+))", Access::signedIn(), listMessages);
}

}  // namespace selvarinex::server
