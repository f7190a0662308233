/*
 * Accepts loopback connections on one thread and serves each on a detached thread of its own: read
 * the request, look for a matching lie, get an answer from the server or make one up, spoil it if
 * asked, send it and close. The lies, the open client sockets and the count of running exchanges
 * share one mutex; the stop flag and the lie counter are atomic. Destruction relies on that count,
 * since detached threads cannot be joined.
 */
#include "lying_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kTrickleGap = 250ms;     // one byte every this long ...
constexpr std::size_t kTrickleBytes = 8;  // ... for this many bytes (two seconds), then the rest at once

// Header names ignore case. The four-iterator form of std::equal also gives false for different
// lengths, so "Content" does not match "Content-Length".
bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// What was read of one HTTP message: the start line and headers (without the blank line) and the body.
struct ProxyMessage {
  std::string startLine;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  std::optional<std::string> header(std::string_view name) const {
    for (const auto& [key, value] : headers)
      if (sameName(key, name)) return value;
    return std::nullopt;
  }
};

// These headers describe one connection or how its body is framed. The proxy writes its own
// Content-Length and Connection, so copying the old ones would contradict a body that was
// dechunked or cut.
bool isHopByHop(std::string_view name) {
  for (std::string_view hop : {"Connection", "Keep-Alive", "Content-Length", "Transfer-Encoding", "Proxy-Connection"})
    if (sameName(name, hop)) return true;
  return false;
}

// The limit holds for each single recv or send, not for the whole exchange. A call that times out
// returns -1, which the loops below treat like a lost peer.
void setTimeouts(int socket, std::chrono::seconds limit) {
  const timeval tv{static_cast<time_t>(limit.count()), 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Reads until `done` holds for what arrived or the peer stops sending; false when nothing useful came.
template <typename Done>
bool readUntil(int socket, std::string& into, Done done) {
  char buffer[64 * 1024];
  // The condition is tested before the first recv, so a body that arrived whole along with its
  // head does not block waiting for more.
  while (!done(into)) {
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    // 0 is an orderly close, a negative value an error or a timeout. What arrived before stays in
    // `into`, which askServer relies on.
    if (got <= 0) return false;
    into.append(buffer, std::size_t(got));
  }
  return true;
}

// `at` sits on the line break before the next header. In "GET / HTTP/1.1\r\nHost: a" it starts at
// 14, the line is taken from 16, the colon is at 4 within it, and the value "a" begins at 6 once
// the space is skipped.
ProxyMessage parseHead(const std::string& head) {
  ProxyMessage message;
  std::size_t at = head.find("\r\n");
  message.startLine = head.substr(0, at);
  while (at != std::string::npos && at + 2 < head.size()) {
    const std::size_t next = head.find("\r\n", at + 2);
    const std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::size_t valueAt = colon + 1;
      while (valueAt < line.size() && line[valueAt] == ' ') ++valueAt;
      message.headers.emplace_back(line.substr(0, colon), line.substr(valueAt));
    }
    at = next;
  }
  return message;
}

// One request from the application: the head, then as many body bytes as Content-Length says.
std::optional<ProxyMessage> readRequest(int client) {
  std::string bytes;
  if (!readUntil(client, bytes, [](const std::string& s) { return s.find("\r\n\r\n") != std::string::npos; }))
    return std::nullopt;
  const std::size_t headEnd = bytes.find("\r\n\r\n");
  ProxyMessage request = parseHead(bytes.substr(0, headEnd));
  // A request without Content-Length, such as a plain GET, counts as 0 bytes, so the second
  // readUntil returns at once.
  const std::size_t length = std::stoul(request.header("Content-Length").value_or("0"));
  // The read that completed the head may have brought part of the body too; reading goes on from
  // there.
  request.body = bytes.substr(headEnd + 4);
  if (!readUntil(client, request.body, [&](const std::string& s) { return s.size() >= length; })) return std::nullopt;
  return request;
}

// Joins the chunks, whose sizes are hexadecimal. For "3\r\nabc\r\n0\r\n\r\n" the first size line
// ends at 1, three bytes are taken from 3, and `at` becomes 1+2+3+2 = 8, where the size 0 ends the
// loop.
std::string dechunk(const std::string& chunked) {
  std::string body;
  std::size_t at = 0;
  for (;;) {
    const std::size_t lineEnd = chunked.find("\r\n", at);
    if (lineEnd == std::string::npos) break;
    const std::size_t size = std::stoul(chunked.substr(at, lineEnd - at), nullptr, 16);
    if (size == 0) break;
    body += chunked.substr(lineEnd + 2, size);
    at = lineEnd + 2 + size + 2;
  }
  return body;
}

int connectToLoopback(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(socket);
    return -1;
  }
  setTimeouts(socket, 60s);
  return socket;
}

bool sendBytes(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error return; otherwise SIGPIPE would end the test process.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(std::size_t(sent));
  }
  return true;
}

// The server's answer to `request`, asked on a connection of its own that the server closes after it.
// `plain` asks for an uncompressed body, one the proxy can spoil.
std::optional<ProxyMessage> askServer(int port, const ProxyMessage& request, bool plain) {
  std::string bytes = request.startLine + "\r\n";
  for (const auto& [name, value] : request.headers)
    if (!isHopByHop(name) && !(plain && sameName(name, "Accept-Encoding"))) bytes += name + ": " + value + "\r\n";
  bytes += "Content-Length: " + std::to_string(request.body.size()) + "\r\nConnection: close\r\n\r\n" + request.body;
  const int server = connectToLoopback(port);
  if (server < 0) return std::nullopt;
  std::string answer;
  const bool sent = sendBytes(server, bytes);
  // The condition never holds, so the result is false even on success and is not looked at; the
  // check for a complete head below decides instead.
  if (sent) readUntil(server, answer, [](const std::string&) { return false; });  // until the server closes
  ::close(server);
  const std::size_t headEnd = answer.find("\r\n\r\n");
  if (!sent || headEnd == std::string::npos) return std::nullopt;
  ProxyMessage response = parseHead(answer.substr(0, headEnd));
  response.body = answer.substr(headEnd + 4);
  const auto encoding = response.header("Transfer-Encoding");
  // After this the body is plain bytes whatever framing the server used, so serve can cut or swap
  // it and announce a new length.
  if (encoding && encoding->find("chunked") != std::string::npos) response.body = dechunk(response.body);
  else if (const auto length = response.header("Content-Length")) response.body.resize(std::stoul(*length));
  return response;
}

// The head of an answer with these headers, announcing `contentLength` body bytes.
std::string answerHead(const ProxyMessage& response, std::size_t contentLength) {
  std::string head = response.startLine + "\r\n";
  for (const auto& [name, value] : response.headers)
    if (!isHopByHop(name)) head += name + ": " + value + "\r\n";
  return head + "Content-Length: " + std::to_string(contentLength) + "\r\nConnection: close\r\n\r\n";
}

ProxyMessage madeUpAnswer(const std::string& status, std::string body) {
  ProxyMessage answer;
  answer.startLine = "HTTP/1.1 " + status;
  if (!body.empty()) answer.headers.emplace_back("Content-Type", "application/json");
  answer.body = std::move(body);
  return answer;
}

// The answer the proxy gives instead of the server for the faults that never reach it.
ProxyMessage answerForTheServer(Fault fault) {
  switch (fault) {
    case Fault::hugeArray:
      return madeUpAnswer("200 OK", hugeJsonArray());
    case Fault::serverErrorWithMessage:
      return madeUpAnswer("500 Internal Server Error",
                          R"({"message":"The database did not answer within 5000 ms"})");
    case Fault::serverErrorBare:
      return madeUpAnswer("500 Internal Server Error", {});
    case Fault::tooManyWithMessage:
      return madeUpAnswer("429 Too Many Requests",
                          R"({"message":"Too many requests: 31 in the last minute, at most 30; try again in 60 s"})");
    default:
      return madeUpAnswer("429 Too Many Requests", {});
  }
}

// A reset rather than an orderly close: no lingering, so the kernel sends RST.
void resetConnection(int socket) {
  const linger abort{1, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  ::close(socket);
}

}  // namespace

// Port 0 lets the kernel pick a free port, and getsockname reads it back. On failure port_ stays
// 0, so isListening() is false and no thread starts.
LyingProxy::LyingProxy(int upstreamPort) : upstreamPort_(upstreamPort) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters. The flag is set before accept is woken, so the loop sees it and ends; after
// the join no new client can appear. Shutting down the client sockets then wakes threads blocked
// on them, and the wait releases the mutex so they can sign off. The listener is closed last, when
// no thread uses its descriptor any more.
LyingProxy::~LyingProxy() {
  stopping_ = true;
  if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);  // wakes accept()
  if (acceptor_.joinable()) acceptor_.join();
  std::unique_lock lock(mutex_);
  for (int client : openClients_) ::shutdown(client, SHUT_RDWR);
  allServed_.wait(lock, [this] { return serving_ == 0; });
  if (listener_ >= 0) ::close(listener_);
}

void LyingProxy::lie(Fault fault, std::string path, std::string method) {
  std::lock_guard lock(mutex_);
  lies_.push_back({fault, std::move(path), std::move(method)});
}

void LyingProxy::tellTheTruth() {
  std::lock_guard lock(mutex_);
  lies_.clear();
  liesTold_ = 0;
}

bool LyingProxy::faultFor(const std::string& method, const std::string& target, Fault& fault) const {
  const std::string path = target.substr(0, target.find('?'));
  std::lock_guard lock(mutex_);
  for (const Lie& lie : lies_) {
    if (!lie.method.empty() && lie.method != method) continue;
    const bool prefix = !lie.path.empty() && lie.path.back() == '*';
    const bool matches = prefix ? path.compare(0, lie.path.size() - 1, lie.path, 0, lie.path.size() - 1) == 0
                                : path == lie.path;
    if (matches) {
      fault = lie.fault;
      return true;
    }
  }
  return false;
}

void LyingProxy::acceptLoop() {
  while (!stopping_) {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) {
      if (stopping_) return;
      continue;
    }
    setTimeouts(client, 60s);
    {
      // Registered before the thread starts, so the destructor cannot miss an exchange that has
      // been accepted but not yet served.
      std::lock_guard lock(mutex_);
      openClients_.insert(client);
      ++serving_;
    }
    std::thread([this, client] { serve(client); }).detach();
  }
}

// Sends eight single bytes 250 ms apart, which fall within the status line, then the rest in one
// go. A proxy being destroyed skips the remaining waits.
void LyingProxy::trickle(int client, const std::string& bytes) {
  std::size_t sent = 0;
  for (; sent < std::min(kTrickleBytes, bytes.size()) && !stopping_; ++sent) {
    if (!sendBytes(client, std::string_view(bytes).substr(sent, 1))) return;
    std::this_thread::sleep_for(kTrickleGap);
  }
  sendBytes(client, std::string_view(bytes).substr(sent));
}

void LyingProxy::serve(int client) {
  bool closed = false;
  if (const std::optional<ProxyMessage> request = readRequest(client)) {
    const std::size_t space = request->startLine.find(' ');
    const std::string method = request->startLine.substr(0, space);
    // The target lies between the first and the last space: "GET /api/stock?x=1 HTTP/1.1" gives
    // "/api/stock?x=1".
    const std::string target = request->startLine.substr(space + 1, request->startLine.rfind(' ') - space - 1);
    Fault fault{};
    const bool lying = faultFor(method, target, fault);
    if (lying) ++liesTold_;
    if (lying && fault == Fault::reset) {
      {
        // Taken out of the set before the close, because the kernel may reuse the number at once
        // and the destructor would then shut down a stranger's socket.
        std::lock_guard lock(mutex_);
        openClients_.erase(client);
      }
      resetConnection(client);
      closed = true;
    } else {
      std::optional<ProxyMessage> answer =
          lying && answersForTheServer(fault) ? answerForTheServer(fault) : askServer(upstreamPort_, *request, lying);
      // A server that gave no usable answer shows up as a bare 502, and the spoiling below still
      // applies to it.
      if (!answer) answer = madeUpAnswer("502 Bad Gateway", {});
      std::string& body = answer->body;
      if (!lying) {
        sendBytes(client, answerHead(*answer, body.size()) + body);
      } else if (fault == Fault::cutWithMatchingLength) {
        // The announced length agrees with the half body, so HTTP sees a complete answer and just
        // the content is broken.
        body.resize(body.size() / 2);
        sendBytes(client, answerHead(*answer, body.size()) + body);
      } else if (fault == Fault::cutAndClose) {
        // With a 10-byte body the head announces 10 and 5 are sent before the close, so the client
        // can tell that the transfer broke off.
        sendBytes(client, answerHead(*answer, body.size()) + body.substr(0, body.size() / 2));
      } else if (fault == Fault::trickle) {
        trickle(client, answerHead(*answer, body.size()) + body);
      } else {
        if (fault == Fault::numbersAsText || fault == Fault::objectsForArrays || fault == Fault::nullForObjects)
          body = swapJsonTypes(fault, body);
        sendBytes(client, answerHead(*answer, body.size()) + body);
      }
    }
  }
  // Unreadable requests come straight here. Notifying under the lock keeps the destructor from
  // returning, and the condition variable from vanishing, until this thread is done with both.
  std::lock_guard lock(mutex_);
  if (!closed) {
    openClients_.erase(client);
    ::close(client);
  }
  --serving_;
  allServed_.notify_all();
}

}  // namespace e2e
