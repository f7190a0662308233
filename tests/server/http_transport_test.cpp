// The transport under clients that are slow, idle, greedy or malformed: they cost the server a
// socket, never the answers of everyone else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/server_fixture.h"
#include "tests/server/support/raw_socket.h"

namespace selvarinex::server::testing {
namespace {

using namespace std::chrono_literals;

// A client that gives up after a few seconds: an answer at all proves nobody held the server.
bool healthAnswers(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(3s);
  client.set_read_timeout(3s);
  // A refused connection or a timeout gives an empty result, so it is tested before the status is
  // read.
  const auto result = client.Get("/health");
  return result && result->status == 200;
}

// Each extra header must bring its own line end, because the last line break added here is the
// blank line that closes the head.
std::string request(const std::string& target, const std::string& extraHeaders = {}) {
  return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
}

TEST(HttpTransport, IdleAndTricklingClientsDoNotHoldUpOtherClients) {
  TestServer server;  // four request threads
  std::vector<RawSocket> idle;
  // Far more silent connections than request threads: if each one held a thread, four would be
  // enough to block the health check.
  for (int i = 0; i < 200; ++i) idle.emplace_back(server.port());
  std::vector<RawSocket> trickling;
  for (int i = 0; i < 50; ++i) {
    trickling.emplace_back(server.port());
    // No blank line follows, so this head stays unfinished and each later X-Slow line only
    // prolongs it.
    trickling.back().send("GET /health HTTP/1.1\r\n");
  }
  for (int round = 0; round < 3; ++round) {
    for (auto& client : trickling) client.send("X-Slow: " + std::to_string(round) + "\r\n");
    EXPECT_TRUE(healthAnswers(server.port())) << "round " << round;
  }
}

TEST(HttpTransport, HeadsThatNeverEndAndIdleConnectionsAreDroppedAtTheirDeadline) {
  TestServer server({.adjust = [](ServerOptions& options) {
    // Both limits are cut to 300 ms so that the waits of a few seconds below leave ample room for
    // them to pass.
    options.http.headDeadline = 300ms;
    options.http.idleLimit = 300ms;
  }});

  RawSocket trickling(server.port());
  trickling.send("GET /health HTTP/1.1\r\n");
  bool stillOpen = true;
  for (int i = 0; i < 30 && stillOpen; ++i) {  // one line every 100 ms for up to 3 s
    // A line arrives about every 100 ms, well inside 300 ms, so only a deadline on the whole head
    // can end this; one restarted by each read would never pass.
    stillOpen = trickling.send("X-Slow: 1\r\n") && !trickling.closedWithin(100ms);
  }
  EXPECT_FALSE(stillOpen) << "a head trickled for 3 s was still being read";

  RawSocket keptAlive(server.port());
  keptAlive.send(request("/health"));
  // The answer is read first, so the close awaited next is that of a connection with no request
  // pending.
  EXPECT_EQ(statusOf(keptAlive.receiveAnswers(1, 2s)), 200);
  EXPECT_TRUE(keptAlive.closedWithin(3s)) << "an idle kept-alive connection stayed open";
}

TEST(HttpTransport, OversizedHeadsAndBodiesAreRefusedWithAMessage) {
  // The oversized case declares 1000000 bytes against this limit of 65536 and sends none of them,
  // so the refusal has to come from the declared length alone.
  TestServer server({.adjust = [](ServerOptions& options) { options.http.maxBodyBytes = 64 * 1024; }});
  std::string manyFields;
  for (int i = 0; i < 101; ++i) manyFields += "X-Field-" + std::to_string(i) + ": 1\r\n";
  // The same 20 KB gives 431 in a header field but 414 in the address. The last two cases are
  // malformed rather than large and expect 400.
  const struct {
    const char* name;
    std::string raw;
    int status;
  } cases[] = {
      {"101 header fields", request("/health", manyFields), 431},
      {"a 20 KB header", request("/health", "X-Big: " + std::string(20 * 1024, 'a') + "\r\n"), 431},
      {"a 20 KB address", request("/health?q=" + std::string(20 * 1024, 'a')), 414},
      {"a body above the limit",
       "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\nContent-Type: application/json\r\n\r\n",
       413},
      {"no request line", "\r\n\r\nHello\r\n\r\n", 400},
      {"a broken chunked body",
       "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\nxx\r\n", 400},
  };
  for (const auto& bad : cases) {
    RawSocket client(server.port());
    client.send(bad.raw);
    const std::string answer = client.receiveAnswers(1, 3s);
    EXPECT_EQ(statusOf(answer), bad.status) << bad.name << ": " << answer.substr(0, 200);
    // With exceptions turned off, a body that is not JSON parses to a discarded value, which is no
    // object, so the check fails with the case's name instead of throwing.
    const auto message = nlohmann::json::parse(bodyOf(answer), nullptr, false);
    EXPECT_TRUE(message.is_object() && message.contains("message")) << bad.name;
  }
  EXPECT_TRUE(healthAnswers(server.port()));
}

TEST(HttpTransport, RangeHeadersDoNotMultiplyAnAnswer) {
  TestServer server;
  // One range plus 249 more makes 250, each asking for the whole body. Honouring them would repeat
  // the body 250 times; the test expects a plain 200 with a single copy.
  std::string ranges = "Range: bytes=0-";
  for (int i = 0; i < 249; ++i) ranges += ",0-";
  RawSocket plain(server.port());
  plain.send(request("/health"));
  const std::string expected = plain.receiveAnswers(1, 3s);

  RawSocket greedy(server.port());
  greedy.send(request("/health", ranges + "\r\n"));
  const std::string answer = greedy.receiveAnswers(1, 3s);
  EXPECT_EQ(statusOf(answer), 200);
  EXPECT_EQ(bodyOf(answer), bodyOf(expected));
}

TEST(HttpTransport, ConnectionsBeyondTheCapAreTurnedAwayAtOnce) {
  TestServer server({.adjust = [](ServerOptions& options) { options.http.maxConnections = 16; }});
  std::vector<RawSocket> held;
  for (int i = 0; i < 16; ++i) held.emplace_back(server.port());
  // Accepting is asynchronous: wait until the cap is reached rather than guessing when.
  std::string refused;
  // The extra client sends nothing, so the 503 must come from connecting alone, without a request
  // to answer.
  for (int attempt = 0; attempt < 50 && statusOf(refused) != 503; ++attempt) {
    RawSocket extra(server.port());
    refused = extra.receive(200ms);
  }
  EXPECT_EQ(statusOf(refused), 503) << refused;

  // The server learns of the closed sockets in its own time, so the health check is retried until
  // a slot is free.
  held.clear();
  bool answered = false;
  for (int attempt = 0; attempt < 50 && !answered; ++attempt) answered = healthAnswers(server.port());
  EXPECT_TRUE(answered) << "the server stayed full after its clients left";
}

TEST(HttpTransport, BodiesBeyondTheSharedBudgetAreTurnedAwayUntilItFrees) {
  // The budget is 65536 bytes: one declared body of 40000 fits, while two would need 80000.
  TestServer server({.adjust = [](ServerOptions& options) { options.http.maxBodyBytesInFlight = 64 * 1024; }});
  const std::string head = "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                           "Content-Length: 40000\r\n\r\n";
  const std::string start = R"({"email":"nobody@shop.example","password":")";
  // The filler leaves room for the two closing characters, which makes the body exactly the 40000
  // bytes that the head declares.
  const std::string body = start + std::string(40000 - start.size() - 2, 'p') + R"("})";

  // The slow client's share is taken before its "go on" (100 Continue) and kept while its body comes.
  RawSocket slow(server.port());
  // Cutting the last two bytes removes the blank line, so that Expect can join the head before it
  // is closed again.
  slow.send(head.substr(0, head.size() - 2) + "Expect: 100-continue\r\n\r\n");
  ASSERT_EQ(statusOf(slow.receive(1s)), 100);
  slow.send(body.substr(0, 100));
  RawSocket greedy(server.port());
  // Only the head is sent: the refusal must not wait for the body.
  greedy.send(head);
  const std::string refused = greedy.receiveAnswers(1, 3s);
  EXPECT_EQ(statusOf(refused), 503) << refused.substr(0, 200);

  slow.send(body.substr(100));
  EXPECT_EQ(statusOf(slow.receiveAnswers(1, 3s)), 400);  // answered, and its share given back
  // The share comes back as the answer is written, which the client may read a moment before.
  int status = 503;
  // Only 503 is retried. Any other status ends the loop and is judged below.
  for (int attempt = 0; attempt < 50 && status == 503; ++attempt) {
    RawSocket next(server.port());
    next.send(head + body);
    status = statusOf(next.receiveAnswers(1, 3s));
  }
  EXPECT_EQ(status, 400);
}

TEST(HttpTransport, KeptAliveAndPipelinedRequestsAreAnsweredInOrder) {
  TestServer server;
  RawSocket client(server.port());
  // All three requests leave in one write. The 404 in the middle makes a wrong order visible,
  // though not a swap of the two health answers.
  client.send(request("/health") + request("/no/such/page") + request("/health"));
  const std::string answers = client.receiveAnswers(3, 3s);
  std::vector<int> statuses;
  // Each search starts one character past the last match, so every status line is found once; this
  // relies on no body containing the same text.
  for (std::size_t at = answers.find("HTTP/1.1 "); at != std::string::npos; at = answers.find("HTTP/1.1 ", at + 1))
    statuses.push_back(statusOf(std::string_view(answers).substr(at)));
  EXPECT_EQ(statuses, (std::vector<int>{200, 404, 200}));

  // A client that asks before sending its body hears "go on" first.
  const std::string body = R"({"email":"nobody@shop.example","password":"wrong-password"})";
  // This goes over the same socket, so it also shows that the 404 and the pipelining left the
  // connection usable.
  client.send("POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nExpect: 100-continue\r\n"
              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n");
  EXPECT_EQ(statusOf(client.receive(1s)), 100);
  client.send(body);
  EXPECT_EQ(statusOf(client.receiveAnswers(1, 3s)), 401);
}

}  // namespace
}  // namespace selvarinex::server::testing
