/*
 * Holds each sent request in a slot until a test, a responder or the destructor settles it. A
 * request and its slot are appended together, so one index serves both lists. The slot is shared
 * with the sending coroutine, which can therefore read its result after the transport is gone.
 */
#include "platform/fake_http_transport.h"

#include <stdexcept>

namespace platform {

// Suspends the sending coroutine until its slot is answered or failed.
struct FakeHttpTransport::Wait {
  std::shared_ptr<Slot> slot;
  // Already true when the responder answered inside send(), which then goes on without suspending.
  bool await_ready() const noexcept { return slot->settled(); }
  void await_suspend(std::coroutine_handle<> waiter) noexcept { slot->waiter = waiter; }
  void await_resume() const noexcept {}
};

FakeHttpTransport::FakeHttpTransport() = default;

FakeHttpTransport::~FakeHttpTransport() {
  // The size is read again on each turn, because a resumed coroutine may send another request, and
  // that one must be failed too.
  for (int i = 0; i < int(m_slots.size()); ++i) {
    if (isPending(i)) failSocket(i, QStringLiteral("transport closed"));
  }
}

QCoro::Task<HttpResponse> FakeHttpTransport::send(HttpRequest request) {
  auto slot = std::make_shared<Slot>();
  m_requests.append(request);
  m_slots.push_back(slot);
  if (m_responder) {
    if (auto answer = m_responder(request)) slot->response = std::move(*answer);
  }
  Wait wait{slot};  // a named awaiter: GCC 12 mishandles temporaries with destructors in co_await
  co_await wait;
  // Only `slot` is used from here on: the transport may be gone by now.
  if (slot->failure) std::rethrow_exception(slot->failure);
  co_return *slot->response;
}

bool FakeHttpTransport::isPending(int index) const {
  return index >= 0 && index < int(m_slots.size()) && !m_slots[index]->settled();
}

int FakeHttpTransport::pendingCount() const {
  int count = 0;
  for (const auto& slot : m_slots) count += slot->settled() ? 0 : 1;
  return count;
}

void FakeHttpTransport::respond(int index, int status, const QByteArray& body) {
  respond(index, HttpResponse(status, body));
}

void FakeHttpTransport::respond(int index, HttpResponse response) { settle(index, std::move(response), nullptr); }

// With no request sent the index is -1, and settle() throws std::logic_error.
void FakeHttpTransport::respondLast(int status, const QByteArray& body) { respond(int(m_slots.size()) - 1, status, body); }

void FakeHttpTransport::failSocket(int index, const QString& reason) {
  settle(index, std::nullopt, std::make_exception_ptr(SocketError(reason)));
}

void FakeHttpTransport::setResponder(Responder responder) { m_responder = std::move(responder); }

// Replaces a responder set earlier; requests already pending stay pending.
void FakeHttpTransport::autoRespond(int status, const QByteArray& body) {
  m_responder = [status, body](const HttpRequest&) { return std::optional<HttpResponse>(HttpResponse(status, body)); };
}

void FakeHttpTransport::clearResponder() { m_responder = nullptr; }

// Stores the outcome before resuming, since the coroutine reads it at once. The local slot pointer
// keeps the slot alive if the resumed code sends again or destroys the transport, and clearing the
// waiter first means it is resumed once.
void FakeHttpTransport::settle(int index, std::optional<HttpResponse> response, std::exception_ptr failure) {
  if (!isPending(index)) throw std::logic_error("FakeHttpTransport: request " + std::to_string(index) + " is not pending");
  const std::shared_ptr<Slot> slot = m_slots[index];
  slot->response = std::move(response);
  slot->failure = std::move(failure);
  if (auto waiter = std::exchange(slot->waiter, {})) waiter.resume();
}

}  // namespace platform
