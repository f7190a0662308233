#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/net/http_limits.h"
#include "server/net/http_message.h"

namespace selvarinex::server {

// Answers one request; runs on a worker thread, never on the I/O threads.
using HttpDispatch = std::function<void(const HttpRequest&, HttpResponse&)>;
// Told of every answer, including the transport's own refusals.
using HttpRequestLog = std::function<void(const HttpRequest&, int status)>;

// The HTTP/1.1 listener: asynchronous reads and writes on a few I/O threads, each with its
// deadline, and requests handed to a worker pool sized for the database. Idle and slow clients
// cost a socket and a little memory, never a thread.
class HttpListener {
 public:
  HttpListener(HttpLimits limits, std::size_t workerThreads, HttpDispatch dispatch, HttpRequestLog log);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Serve HTTPS with this PEM certificate and key (before bind()); throws when they cannot be used.
  void useTls(const std::string& certificateFile, const std::string& keyFile);
  // Binds and listens; returns the port (useful with port 0). Throws when the address is taken.
  int bind(const std::string& host, int port);
  // Serves until stop(); returns at once when stop() came first.
  void run();
  void stop();
  bool running() const;

  // For /metrics.
  std::size_t openConnections() const;
  std::size_t requestsInProgress() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace selvarinex::server
