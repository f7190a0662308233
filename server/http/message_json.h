#pragma once

#include <string>
#include <vector>

#include "server/store/message_store.h"

namespace selvarinex::server {

// A business's messages as the application reads them: {"id", "action", "message", "body", "read"}.
std::string messageListAnswer(const std::vector<MessageRow>& rows);

}  // namespace selvarinex::server
