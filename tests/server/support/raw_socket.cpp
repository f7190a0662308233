/*
 * Exchanges raw bytes with a port on the loopback address, so a test controls what goes on the
 * wire and sees what comes back. Construction either connects or leaves the descriptor at -1, and
 * each read first polls, so a silent peer costs a bounded wait. The free functions then pick the
 * status and the body out of the bytes collected.
 */
#include "tests/server/support/raw_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace selvarinex::server::testing {

RawSocket::RawSocket(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RawSocket::~RawSocket() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left at -1, which its destructor skips, so the descriptor is closed once.
RawSocket::RawSocket(RawSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

bool RawSocket::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE could
    // end the whole test process.
    const auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string RawSocket::receive(std::chrono::milliseconds wait) {
  std::string received;
  char chunk[4096];
  pollfd ready{fd_, POLLIN, 0};
  // The wait starts anew after each chunk: it limits the silence, not the total time.
  while (::poll(&ready, 1, static_cast<int>(wait.count())) > 0) {
    const auto got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    received.append(chunk, static_cast<std::size_t>(got));
  }
  return received;
}

namespace {
// Where the answers in `raw` end, when `count` of them are complete; npos otherwise.
std::size_t endOfAnswers(std::string_view raw, int count) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    const auto headEnd = raw.find("\r\n\r\n", at);
    if (headEnd == std::string_view::npos) return std::string_view::npos;
    std::size_t length = 0;
    const auto field = raw.substr(at, headEnd - at).find("Content-Length: ");
    if (field != std::string_view::npos) {
      const auto digits = raw.substr(at + field + 16);
      std::from_chars(digits.data(), digits.data() + digits.size(), length);
    }
    // With headEnd at 40 and a length of 5, the next answer starts at 49. Without a length field
    // the answer ends at its blank line.
    at = headEnd + 4 + length;
    if (at > raw.size()) return std::string_view::npos;
  }
  return at;
}
}  // namespace

std::string RawSocket::receiveAnswers(int count, std::chrono::milliseconds wait) {
  std::string received;
  char chunk[4096];
  pollfd ready{fd_, POLLIN, 0};
  while (endOfAnswers(received, count) == std::string::npos && ::poll(&ready, 1, static_cast<int>(wait.count())) > 0) {
    const auto got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    received.append(chunk, static_cast<std::size_t>(got));
  }
  return received;
}

bool RawSocket::closedWithin(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  char chunk[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd_, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A remainder under one millisecond truncates to 0, which would make poll return at once and
    // the loop spin.
    if (::poll(&ready, 1, static_cast<int>(std::max<long long>(1, left.count()))) <= 0) continue;
    const auto got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) return true;
  }
  return false;
}

int statusOf(std::string_view raw) {
  // In "HTTP/1.1 431" the status fills positions 9 to 11, hence at least 12 characters.
  if (raw.rfind("HTTP/1.", 0) != 0 || raw.size() < 12) return 0;
  int status = 0;
  std::from_chars(raw.data() + 9, raw.data() + 12, status);
  return status;
}

std::string bodyOf(std::string_view raw) {
  const auto headEnd = raw.find("\r\n\r\n");
  return headEnd == std::string_view::npos ? std::string() : std::string(raw.substr(headEnd + 4));
}

}  // namespace selvarinex::server::testing
