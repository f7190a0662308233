#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>

#include "server/net/http_listener.h"

namespace selvarinex::server {

// What every connection of one listener shares.
struct ListenerShared {
  ListenerShared(HttpLimits limits, HttpDispatch dispatch, HttpRequestLog log,
                 boost::asio::thread_pool::executor_type workers)
      : limits(limits), dispatch(std::move(dispatch)), log(std::move(log)), workers(workers) {}

  HttpLimits limits;
  HttpDispatch dispatch;
  HttpRequestLog log;
  boost::asio::thread_pool::executor_type workers;
  std::atomic<std::size_t> openConnections{0};
  // Requests read and not yet answered: a stop waits for them.
  std::atomic<std::size_t> requestsInProgress{0};
  // Body bytes announced by requests not yet answered (limits.maxBodyBytesInFlight).
  std::atomic<std::size_t> bodyBytesHeld{0};

  // Takes `bytes` of the body budget; false (taking nothing) when they do not fit.
  bool holdBodyBytes(std::size_t bytes) {
    std::size_t held = bodyBytesHeld.load();
    do {
      if (held + bytes > limits.maxBodyBytesInFlight) return false;
    } while (!bodyBytesHeld.compare_exchange_weak(held, held + bytes));
    return true;
  }
};

// Serve one accepted connection until it closes; the caller has counted it in openConnections
// (the connection releases it when it ends).
void serveConnection(boost::asio::ip::tcp::socket socket, std::string remoteAddress,
                     std::shared_ptr<ListenerShared> shared);
void serveTlsConnection(boost::asio::ip::tcp::socket socket, std::string remoteAddress,
                        boost::asio::ssl::context& tls, std::shared_ptr<ListenerShared> shared);

}  // namespace selvarinex::server
