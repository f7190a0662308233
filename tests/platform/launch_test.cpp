/*
 * Checks what becomes of a task nobody awaits: launch() logs an exception under the name it was
 * given, and a task that returns a value finishes without a warning. The fake transport holds each
 * task at its request, so the test decides when it goes on.
 */
#include "platform/launch.h"

#include "captured_messages.h"
#include "platform/fake_http_transport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::FakeHttpTransport;
using platform::HttpRequest;

QCoro::Task<> failAfterAnswer(FakeHttpTransport& http, bool& reachedEnd) {
  co_await http.send(HttpRequest{"GET", QUrl("http://x/a")});
  // Set before the throw, to show that the task really resumed and did not fail in the request.
  reachedEnd = true;
  throw std::runtime_error("answer did not parse");
}

TEST(Launch, LogsWhatADetachedTaskThrowsLater) {
  CapturedMessages messages;
  FakeHttpTransport http;
  bool reachedEnd = false;

  platform::launch(failAfterAnswer(http, reachedEnd), "stock fetch");
  // The task is still waiting for its answer, so nothing can have been logged.
  EXPECT_TRUE(messages.warnings().isEmpty());

  http.respond(0, 200, "[]");
  EXPECT_TRUE(reachedEnd);
  ASSERT_EQ(messages.warnings().size(), 1);
  EXPECT_TRUE(messages.warnings().front().contains("stock fetch"));
  EXPECT_TRUE(messages.warnings().front().contains("answer did not parse"));
}

TEST(Launch, ValueTasksRunToCompletionQuietly) {
  CapturedMessages messages;
  FakeHttpTransport http;
  int answered = 0;
  // Captures nothing: the coroutine gets what it needs as parameters.
  auto task = [](FakeHttpTransport& transport, int& count) -> QCoro::Task<int> {
    const auto response = co_await transport.send(HttpRequest{"GET", QUrl("http://x/b")});
    count = response.status;
    co_return response.status;
  };

  platform::launch(task(http, answered), "count");
  http.respond(0, 204);
  EXPECT_EQ(answered, 204);
  EXPECT_TRUE(messages.warnings().isEmpty());
}

}  // namespace
