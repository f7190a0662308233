#include "server/net/http_listener.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/net/http_connection.h"

namespace selvarinex::server {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {
// Sent to a client beyond the connection cap; plain text on the wire, so not on HTTPS.
std::string busyAnswer() {
  const HttpResponse response = messageResponse(503, standardMessage(503));
  return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(response.body.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" + response.body;
}
}  // namespace

// Destruction order matters: the workers are joined first, then the I/O context drops what it still
// holds, and the TLS context goes last because every TLS stream refers to it.
struct HttpListener::State {
  std::optional<asio::ssl::context> tls;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  asio::steady_timer acceptRetry{io};
  asio::thread_pool workers;
  std::shared_ptr<ListenerShared> shared;
  std::atomic<bool> stopped{false};
  std::atomic<bool> serving{false};

  State(HttpLimits limits, std::size_t workerThreads, HttpDispatch dispatch, HttpRequestLog log)
      : workers(workerThreads),
        shared(std::make_shared<ListenerShared>(limits, std::move(dispatch), std::move(log), workers.get_executor())) {}

  void accept() {
    acceptor.async_accept(asio::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
      if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
      if (error) {
        // Out of descriptors and the like: breathe, then take connections again.
        acceptRetry.expires_after(std::chrono::milliseconds(100));
        acceptRetry.async_wait([this](boost::system::error_code) { accept(); });
        return;
      }
      admit(std::move(socket));
      accept();
    });
  }

  void admit(tcp::socket socket) {
    boost::system::error_code error;
    const auto peer = socket.remote_endpoint(error);
    if (error) return;
    if (shared->openConnections.load() >= shared->limits.maxConnections) return turnAway(std::move(socket));
    ++shared->openConnections;
    if (tls)
      serveTlsConnection(std::move(socket), peer.address().to_string(), *tls, shared);
    else
      serveConnection(std::move(socket), peer.address().to_string(), shared);
  }

  // Stops taking connections, lets the requests in progress be answered (for a while), then ends.
  void drainThenStop(std::chrono::steady_clock::time_point giveUpAt) {
    boost::system::error_code ignored;
    acceptor.close(ignored);
    acceptRetry.cancel();
    if (shared->requestsInProgress.load() == 0 || std::chrono::steady_clock::now() >= giveUpAt) return io.stop();
    acceptRetry.expires_after(std::chrono::milliseconds(20));
    acceptRetry.async_wait([this, giveUpAt](boost::system::error_code) { drainThenStop(giveUpAt); });
  }

  // At the cap, a client hears so at once rather than waiting in a queue it cannot see.
  void turnAway(tcp::socket socket) {
    boost::system::error_code ignored;
    if (!tls) {
      static const std::string answer = busyAnswer();
      socket.non_blocking(true, ignored);
      socket.write_some(asio::buffer(answer), ignored);
    }
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }
};

HttpListener::HttpListener(HttpLimits limits, std::size_t workerThreads, HttpDispatch dispatch, HttpRequestLog log)
    : state_(std::make_shared<State>(std::move(limits), workerThreads, std::move(dispatch), std::move(log))) {}

HttpListener::~HttpListener() {
  stop();
  state_->io.stop();
  state_->workers.join();
}

void HttpListener::useTls(const std::string& certificateFile, const std::string& keyFile) {
  try {
    asio::ssl::context context(asio::ssl::context::tls_server);
    context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                        asio::ssl::context::single_dh_use);
    context.use_certificate_chain_file(certificateFile);
    context.use_private_key_file(keyFile, asio::ssl::context::pem);
    state_->tls.emplace(std::move(context));
  } catch (const boost::system::system_error&) {
    throw std::runtime_error("the TLS certificate or key cannot be used");
  }
}

int HttpListener::bind(const std::string& host, int port) {
  try {
    const tcp::endpoint endpoint(asio::ip::make_address(host), static_cast<unsigned short>(port));
    auto& acceptor = state_->acceptor;
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    return acceptor.local_endpoint().port();
  } catch (const boost::system::system_error&) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  }
}

void HttpListener::run() {
  State& state = *state_;
  if (!state.acceptor.is_open()) throw std::logic_error("bind() before run()");
  if (state.stopped) return;
  state.serving = true;
  state.accept();
  // Reads, writes and TLS records are cheap next to the handlers; two threads keep one slow
  // handshake from delaying every other socket.
  std::vector<std::thread> helpers;
  helpers.emplace_back([&state] { state.io.run(); });
  state.io.run();
  for (auto& helper : helpers) helper.join();
  boost::system::error_code ignored;
  state.acceptor.close(ignored);
  state.workers.stop();
  state.workers.join();
  state.serving = false;
}

void HttpListener::stop() {
  State& state = *state_;
  if (state.stopped.exchange(true)) return;
  if (!state.serving) return state.io.stop();
  asio::post(state.io, [&state] { state.drainThenStop(std::chrono::steady_clock::now() + std::chrono::seconds(10)); });
}

bool HttpListener::running() const { return state_->serving; }

std::size_t HttpListener::openConnections() const { return state_->shared->openConnections.load(); }

std::size_t HttpListener::requestsInProgress() const { return state_->shared->requestsInProgress.load(); }

}  // namespace selvarinex::server
