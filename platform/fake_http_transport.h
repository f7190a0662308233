#pragma once
// A scripted HttpTransport for tests: it records every request and lets the test answer each one
// later, in any order, or fail it as if the connection broke.
//
//   FakeHttpTransport http;
//   platform::launch(service.init(), "init");          // the request is now pending
//   EXPECT_EQ(http.requests().at(0).url.path(), "/api/stock");
//   http.respond(0, 200, R"([])");                      // resumes the waiting coroutine at once

#include "platform/http_transport.h"

#include <QList>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class FakeHttpTransport final : public HttpTransport {
 public:
  // Decides an immediate answer for a request, or none to leave it pending.
  using Responder = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

  FakeHttpTransport();
  // Requests still pending fail with SocketError, so no coroutine stays suspended forever.
  ~FakeHttpTransport() override;

  QCoro::Task<HttpResponse> send(HttpRequest request) override;

  // Every request sent, in sending order (method, URL, headers in order, body bytes).
  const QList<HttpRequest>& requests() const { return m_requests; }
  // The most recent request (the test must know one was sent).
  const HttpRequest& lastRequest() const { return m_requests.back(); }
  // True while request `index` has not been answered or failed.
  bool isPending(int index) const;
  // How many requests are waiting for an answer.
  int pendingCount() const;

  // Answers request `index`; the waiting coroutine resumes before this returns.
  void respond(int index, int status, const QByteArray& body = {});
  void respond(int index, HttpResponse response);
  // Answers the most recent request.
  void respondLast(int status, const QByteArray& body = {});
  // Fails request `index` at socket level (SocketError); the waiting coroutine resumes before this returns.
  void failSocket(int index, const QString& reason = QStringLiteral("Connection refused"));

  // Answers each new request at once through `responder` (pending when it returns none).
  void setResponder(Responder responder);
  // Answers every new request at once with `status` and `body`.
  void autoRespond(int status, const QByteArray& body = {});
  // Back to leaving new requests pending.
  void clearResponder();

 private:
  struct Slot {
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    std::coroutine_handle<> waiter;
    bool settled() const { return response.has_value() || failure != nullptr; }
  };
  struct Wait;
  void settle(int index, std::optional<HttpResponse> response, std::exception_ptr failure);

  QList<HttpRequest> m_requests;
  std::vector<std::shared_ptr<Slot>> m_slots;
  Responder m_responder;
};

}  // namespace platform
