#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace selvarinex::server::testing {

// A plain TCP connection to the loopback server, for what no well-behaved client sends: partial
// heads, trickled bytes, idle sockets.
class RawSocket {
 public:
  explicit RawSocket(int port);
  ~RawSocket();
  RawSocket(RawSocket&& other) noexcept;
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False when the peer has gone.
  bool send(std::string_view bytes);
  // What arrives until the peer closes or `wait` passes without a byte.
  std::string receive(std::chrono::milliseconds wait);
  // Reads until the bytes hold `count` complete answers (by Content-Length) or `wait` passes.
  std::string receiveAnswers(int count, std::chrono::milliseconds wait);
  // True when the peer closes the connection within `wait` (what it sent first is dropped).
  bool closedWithin(std::chrono::milliseconds wait);

 private:
  int fd_ = -1;
};

// The status of the first answer in raw bytes ("HTTP/1.1 431 ..." -> 431); 0 when there is none.
int statusOf(std::string_view raw);
// The body of the first answer in raw bytes.
std::string bodyOf(std::string_view raw);

}  // namespace selvarinex::server::testing
