// Feedback from inside the application: the text, the screen it was sent from, the version and
// optionally a screenshot, kept for the operator (`selvarinex-server feedback list`).

#include <sodium.h>

#include <filesystem>

#include "server/auth/attempt_limiter.h"
#include "server/common/durable_file.h"
#include "server/http/feedback_request.h"
#include "server/http/http_error.h"
#include "server/http/routes.h"
#include "server/store/feedback_store.h"

namespace selvarinex::server {

namespace {
constexpr AttemptRule kFeedbackPerUser{"feedback-user", 10, 60 * attempt_rules::kMinute, "feedback messages sent"};

// "feedback/<32 hex digits>.png" below the data folder: a random name, so no screenshot can be
// found or overwritten by guessing.
std::string storedScreenshot(const std::filesystem::path& dataDir, const std::string& png) {
  unsigned char random[16];
  randombytes_buf(random, sizeof random);
  char hex[sizeof random * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);
  const std::string relative = std::string("feedback/") + hex + ".png";
  std::filesystem::create_directories(dataDir / "feedback");
  // Whole or not at all: `feedback list` and a backup taken meanwhile never see half a picture.
  writeFileDurably(dataDir / relative, png);
  return relative;
}

void sendFeedback(Call& call) {
  const FeedbackRequest request = readFeedbackRequest(call.request.body);
  const Caller& caller = call.caller();
  AttemptLimiter(call.db(), call.now()).admit(kFeedbackPerUser, std::to_string(caller.userId));

  NewFeedback feedback{caller.userId, caller.businessId, request.text, request.route, request.version, {}};
  if (request.screenshotPng) feedback.screenshot = storedScreenshot(call.context.options.dataDir, *request.screenshotPng);
  try {
    FeedbackStore(call.db(), call.now()).add(feedback);
  } catch (...) {
    // A screenshot without its row would be kept for nobody.
    std::error_code ignored;
    if (feedback.screenshot) std::filesystem::remove(call.context.options.dataDir / *feedback.screenshot, ignored);
    throw;
  }
  call.replyMessage("Thank you for your feedback");
}
}  // namespace

void registerFeedbackRoutes(Routes& routes) { routes.api.post("/feedback", Access::signedIn(), sendFeedback); }

}  // namespace selvarinex::server
