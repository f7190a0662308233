/*
 * Runs the real Qt transport against the loopback server and compares what was sent with what
 * arrived, and what was answered with what came back. HTTP statuses, errors and redirects
 * included, are returned as ordinary responses, while a refused or broken connection is thrown as
 * SocketError. The server lives in the test's own thread, so it can answer only while the event
 * loop runs during the await.
 */
#include "platform/qt_http_transport.h"

#include "loopback_http_server.h"
#include "platform/testing/await_task.h"

#include <gtest/gtest.h>

namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::QtHttpTransport;
using platform::testing::awaitTask;

// Header names are case-insensitive, so they are lower-cased and the checks need only one
// spelling.
QList<QByteArray> headerNames(const LoopbackHttpServer::Received& request) {
  QList<QByteArray> names;
  for (const auto& header : request.headers) names.append(header.first.toLower());
  return names;
}

TEST(QtHttpTransport, SendsHeadersInOrderAndTheBodyAsIs) {
  LoopbackHttpServer server;
  QtHttpTransport http;
  const platform::HttpHeaders headers{{"Accept", "application/json"},
                                      {"Content-Type", "application/json"},
                                      {"Authorization", "Bearer abc"},
                                      {"X-Branch-Id", "3"}};
  // Parsing and writing this JSON again could reorder the keys or shorten 500.0, so equal bytes
  // show that the body was passed through untouched.
  const QByteArray body = R"({"z":1,"a":500.0})";

  const HttpResponse response =
      awaitTask(http.send(HttpRequest{"POST", server.url("/api/pos/place?agent"), headers, body}));

  EXPECT_EQ(response.status, 200);
  ASSERT_EQ(server.received().size(), 1);
  const auto& received = server.received().front();
  EXPECT_EQ(received.method, "POST");
  EXPECT_EQ(received.target, "/api/pos/place?agent");
  EXPECT_EQ(received.body, body);
  // Ours arrive in order; the transport adds only connection-level headers (compression is undone
  // by the transport itself), no cookie and no second content type.
  const QList<QByteArray> transportOwn{"host", "content-length", "connection", "accept-encoding", "accept-language",
                                       "user-agent"};
  platform::HttpHeaders ours;
  for (const auto& header : received.headers) {
    if (!transportOwn.contains(header.first.toLower())) ours.append(header);
  }
  EXPECT_EQ(ours, headers) << headerNames(received).join(", ").toStdString();
}

TEST(QtHttpTransport, BodilessRequestsAndEmptyPosts) {
  LoopbackHttpServer server;
  QtHttpTransport http;
  awaitTask(http.send(HttpRequest{"GET", server.url("/api/stock"), {{"Accept", "application/json"}}, {}}));
  awaitTask(http.send(HttpRequest{"POST", server.url("/api/auth/signout"), {{"Content-Type", "application/json"}}, {}}));
  awaitTask(http.send(HttpRequest{"DELETE", server.url("/api/users/staff/delete/4")}));

  ASSERT_EQ(server.received().size(), 3);
  EXPECT_EQ(server.received()[0].method, "GET");
  EXPECT_FALSE(headerNames(server.received()[0]).contains("content-length"));
  // The POST and the DELETE have no body but must still announce a length, unlike the GET above.
  for (int i : {1, 2}) {
    EXPECT_TRUE(server.received()[i].body.isEmpty());
    EXPECT_TRUE(headerNames(server.received()[i]).contains("content-length")) << i;
  }
  EXPECT_EQ(server.received()[2].method, "DELETE");
}

TEST(QtHttpTransport, ReturnsEveryStatusWithItsBody) {
  LoopbackHttpServer server;
  QtHttpTransport http;
  for (int status : {200, 400, 401, 403, 404, 409, 500, 503, 302}) {
    const QByteArray body = R"({"message":"status )" + QByteArray::number(status) + "\"}";
    // An extra header has to bring its own \r\n, because the server writes it directly before the
    // blank line that ends the headers.
    server.answerWith(status, body, status == 302 ? "Location: /elsewhere\r\n" : "");
    const HttpResponse response = awaitTask(http.send(HttpRequest{"GET", server.url("/api/x")}));
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, body) << status;
    // The returned buffer must have at least kBodySlack bytes of spare capacity behind the body,
    // so readers can count on that room.
    EXPECT_GE(response.body.capacity(), response.body.size() + platform::kBodySlack) << status;
  }
  EXPECT_EQ(server.received().size(), 9);  // the redirect was not followed
  EXPECT_EQ(server.connections(), 1);      // one kept-alive connection served them all
}

TEST(QtHttpTransport, AConnectionThatBreaksMidAnswerIsASocketError) {
  LoopbackHttpServer server;
  QtHttpTransport http;
  for (int status : {200, 400, 500}) {
    // The status line and the headers arrive; the body stops after 10 of its 60 bytes.
    server.answerCutShort(status, R"({"id":1,"name":"Amoxil 500","quantity":12,"price":150.0})" "    ", 10);
    // The status does not matter here: with 10 of 60 announced bytes there is no complete answer
    // to return, so even the 400 and the 500 must throw.
    EXPECT_THROW(awaitTask(http.send(HttpRequest{"GET", server.url("/api/stock")})), platform::SocketError) << status;
  }
}

TEST(QtHttpTransport, ACompressedAnswerComesBackWholeAndDecompressed) {
  LoopbackHttpServer server;
  QtHttpTransport http;
  // 35 bytes repeated 50 times make 1750, far more than the compressed stream, so a result cut to
  // the announced length would not compare equal.
  const QByteArray json = QByteArray(R"({"name":"Amoxil 500","quantity":12})").repeated(50);
  // A zlib stream (qCompress without its 4-byte length) is what "deflate" carries; its length is
  // what the Content-Length header announces.
  server.answerWith(200, qCompress(json).mid(4), "Content-Encoding: deflate\r\n");
  const HttpResponse response = awaitTask(http.send(HttpRequest{"GET", server.url("/api/stock")}));
  EXPECT_EQ(response.body, json);
  // Decompression produces a new length, and the spare room must be there for that length too.
  EXPECT_GE(response.body.capacity(), response.body.size() + platform::kBodySlack);
}

TEST(QtHttpTransport, RefusedConnectionIsASocketError) {
  QUrl refused;
  {
    LoopbackHttpServer closed;
    // The URL is taken while the server listens, since only then does it have a port. Leaving the
    // block closes the server, so nothing accepts the request below.
    refused = closed.url("/api/x");
  }
  QtHttpTransport http;
  EXPECT_THROW(awaitTask(http.send(HttpRequest{"GET", refused})), platform::SocketError);
}

}  // namespace
