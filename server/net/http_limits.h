#pragma once

#include <chrono>
#include <cstddef>

namespace selvarinex::server {

// What one client may take of the server: slow or idle peers are dropped by deadline, large ones
// refused by size, and connections beyond the cap are turned away at once.
struct HttpLimits {
  std::chrono::milliseconds headDeadline{10'000};       // the whole request head, from its first byte
  std::chrono::milliseconds idleLimit{30'000};          // a kept-alive connection with no next request
  std::chrono::milliseconds handshakeDeadline{10'000};  // TLS
  // Bodies and answers get the head's deadline plus one second per this many bytes.
  std::size_t minBytesPerSecond = 64 * 1024;
  std::size_t maxHeaderBytes = 16 * 1024;
  std::size_t maxHeaderFields = 100;
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  // Bodies of all connections together, from their head until their answer is written: beyond it a
  // request is refused with 503, so many large bodies at once cannot exhaust memory.
  std::size_t maxBodyBytesInFlight = 256 * 1024 * 1024;
  std::size_t maxConnections = 4096;

  std::chrono::milliseconds transferDeadline(std::size_t bytes) const {
    return headDeadline + std::chrono::milliseconds(bytes * 1000 / minBytesPerSecond);
  }
};

}  // namespace selvarinex::server
