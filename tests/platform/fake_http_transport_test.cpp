/*
 * Checks the fake transport that other tests answer by hand. Requests are numbered from 0 in the
 * order sent, and a request stays pending until it is answered, fails, or the transport is
 * destroyed. The start() helper launches a request through sendInto(), which writes the response
 * or the socket error into a shared Outcome. Results are read right after respond() or
 * failSocket(), so the waiting coroutine has to resume within that call.
 */
#include "platform/fake_http_transport.h"

#include "platform/launch.h"
#include "platform/testing/await_task.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>
#include <optional>

namespace {

using platform::FakeHttpTransport;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::SocketError;

// Sends one request and records its outcome.
struct Outcome {
  // Empty until an answer arrives, which tells a pending request from one answered with an empty
  // body.
  std::optional<HttpResponse> response;
  QString socketError;
};

// The request and the outcome are taken by value so they live in the coroutine's frame across the
// wait. The transport is a reference and must stay alive until the request ends.
QCoro::Task<> sendInto(platform::HttpTransport& http, HttpRequest request, std::shared_ptr<Outcome> outcome) {
  try {
    outcome->response = co_await http.send(std::move(request));
  } catch (const SocketError& e) {
    outcome->socketError = e.reason();
  }
}

std::shared_ptr<Outcome> start(platform::HttpTransport& http, QByteArray method, QString url) {
  auto outcome = std::make_shared<Outcome>();
  platform::launch(sendInto(http, HttpRequest{method, QUrl(url), {}, {}}, outcome), "test request");
  return outcome;
}

TEST(FakeHttpTransport, RecordsRequestsExactly) {
  FakeHttpTransport http;
  const platform::HttpHeaders headers{{"Accept", "application/json"}, {"Content-Type", "application/json"},
                                      {"Authorization", "Bearer t"}};
  // Launched rather than awaited: nothing has answered yet, so awaiting would block the test.
  platform::launch(http.send(HttpRequest{"POST", QUrl("http://h/api/pos/place"), headers, R"({"b":1,"a":2})"}), "post");

  ASSERT_EQ(http.requests().size(), 1);
  const HttpRequest& sent = http.lastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, QUrl("http://h/api/pos/place"));
  EXPECT_EQ(sent.headers, headers);
  EXPECT_EQ(sent.body, R"({"b":1,"a":2})");
  // Header names match whatever their case: it was sent as "Authorization".
  EXPECT_EQ(sent.header("authorization"), "Bearer t");
  EXPECT_TRUE(http.isPending(0));
  http.respond(0, 200);
}

TEST(FakeHttpTransport, AnswersInAnyOrderAndFailsAtSocketLevel) {
  FakeHttpTransport http;
  auto first = start(http, "GET", "http://h/1");
  auto second = start(http, "GET", "http://h/2");
  auto third = start(http, "GET", "http://h/3");
  EXPECT_EQ(http.pendingCount(), 3);

  // Answering the second request first shows that the order is free and the first stays untouched.
  http.respond(1, 500, "later");
  EXPECT_FALSE(first->response);
  ASSERT_TRUE(second->response);
  EXPECT_EQ(second->response->status, 500);
  EXPECT_EQ(second->response->body, "later");

  http.failSocket(2);
  EXPECT_EQ(third->socketError, "Connection refused");
  http.respond(0, 200, "first");
  EXPECT_EQ(first->response->body, "first");
  EXPECT_EQ(http.pendingCount(), 0);
  // Request 0 already has its answer; a second one is a mistake in the test and throws.
  EXPECT_THROW(http.respond(0, 200), std::logic_error);
}

TEST(FakeHttpTransport, ResponderAnswersNewRequestsAtOnce) {
  FakeHttpTransport http;
  http.setResponder([](const HttpRequest& request) -> std::optional<HttpResponse> {
    // No value from the responder leaves the request pending, to be answered by hand.
    if (request.url.path() == "/slow") return std::nullopt;
    return HttpResponse(200, request.url.path().toUtf8());
  });
  EXPECT_EQ(platform::testing::awaitTask(http.send(HttpRequest{"GET", QUrl("http://h/fast")})).body, "/fast");
  auto slow = start(http, "GET", "http://h/slow");
  // Answered requests keep their numbers: /fast was 0, so /slow is 1. Later /x is 2 and /y is 3.
  EXPECT_TRUE(http.isPending(1));

  // Applies to new requests; /slow stays pending and is answered by hand at the end.
  http.autoRespond(404, "none");
  EXPECT_EQ(platform::testing::awaitTask(http.send(HttpRequest{"GET", QUrl("http://h/x")})).status, 404);
  http.clearResponder();
  start(http, "GET", "http://h/y");
  EXPECT_TRUE(http.isPending(3));
  http.respond(1, 200);
  http.respond(3, 200);
}

TEST(FakeHttpTransport, AwaitingATaskInATestRethrowsItsFailure) {
  FakeHttpTransport http;
  http.autoRespond(200, "ok");
  auto outcome = std::make_shared<Outcome>();
  platform::testing::awaitTask(sendInto(http, HttpRequest("GET", QUrl("http://h/a")), outcome));
  EXPECT_EQ(outcome->response->body, "ok");

  http.clearResponder();
  auto failing = [](FakeHttpTransport& transport) -> QCoro::Task<> {
    // The timer fires once awaitTask runs the event loop, when the request below is already
    // waiting. It is number 1, since /a was 0.
    QTimer::singleShot(0, [&transport] { transport.failSocket(1); });
    co_await transport.send(HttpRequest("GET", QUrl("http://h/b")));
  };
  EXPECT_THROW(platform::testing::awaitTask(failing(http)), SocketError);
}

TEST(FakeHttpTransport, ClosingFailsWhatIsStillPending) {
  auto http = std::make_unique<FakeHttpTransport>();
  auto outcome = start(*http, "GET", "http://h/never");
  // Destroying the transport must resume the waiting coroutine with an error; the outcome is
  // shared, so it can still be read afterwards.
  http.reset();
  EXPECT_EQ(outcome->socketError, "transport closed");
}

}  // namespace
