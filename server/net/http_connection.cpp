/*
 * Drives one accepted socket, plain or TLS, through a chain of asynchronous steps: handshake if
 * needed, head, body, handler, answer, then the next request or the close. Each callback holds a
 * shared pointer to its connection, so the pending step keeps the object alive and it is destroyed
 * once no step follows. Handlers run on the worker pool, and their answers are posted back to the
 * stream's executor, where all socket work happens. The parser, buffer and flags need no lock
 * because one step at a time uses them; the counters shared with other connections are atomic.
 */
#include "server/net/http_connection.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <optional>
#include <string_view>
#include <type_traits>

#include "server/net/url_coding.h"

namespace selvarinex::server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using ErrorCode = beast::error_code;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Beast's HTTP errors share one category, so comparing with a single member recognizes them all.
// That includes the size limits and end_of_stream, which callers therefore have to tell apart
// themselves.
bool isParseError(const ErrorCode& error) {
  return error.category() == http::make_error_code(http::error::bad_target).category();
}

bool sameText(beast::string_view a, beast::string_view b) { return beast::iequals(a, b); }

HttpRequest requestFrom(http::request<http::string_body>& message, const std::string& remoteAddress) {
  HttpRequest request;
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  // The query is cut off before decoding, so an encoded question mark stays part of the path.
  // Without a '?' find() gives npos and substr() keeps the whole target.
  request.path = percentDecoded(std::string_view(request.target).substr(0, request.target.find('?')), false);
  for (const auto& field : message) request.headers.push_back({std::string(field.name_string()), std::string(field.value())});
  request.body = std::move(message.body());
  request.remoteAddress = remoteAddress;
  return request;
}

// One client connection: read a request, hand it to the workers, write the answer, and again while
// the client keeps the connection alive. Every read and write runs under a deadline.
template <class Stream>
class HttpConnection : public std::enable_shared_from_this<HttpConnection<Stream>> {
 public:
  template <class... StreamArgs>
  HttpConnection(std::shared_ptr<ListenerShared> shared, std::string remoteAddress, StreamArgs&&... streamArgs)
      : stream_(std::forward<StreamArgs>(streamArgs)...),
        shared_(std::move(shared)),
        remoteAddress_(std::move(remoteAddress)) {}
  // Runs when the last callback lets go of the connection. Body bytes are still held here only if
  // it ended before its answer was finished.
  ~HttpConnection() {
    releaseBodyBytes();
    --shared_->openConnections;
  }

  // Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
  // object.
  void start() {
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      lowest().expires_after(limits().handshakeDeadline);
      stream_.async_handshake(asio::ssl::stream_base::server, [self = this->shared_from_this()](ErrorCode error) {
        if (error) return self->closeNow();
        self->readHead();
      });
    } else {
      readHead();
    }
  }

 private:
  beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }
  const HttpLimits& limits() const { return shared_->limits; }

  // A kept-alive connection may wait for its next request up to the idle limit; the head then has
  // its own deadline from its first byte.
  void awaitNextRequest() {
    // Bytes of a next request may have arrived along with the last one. They are parsed at once,
    // since a client that has already sent everything would leave a new read waiting.
    if (buffer_.size() > 0) return readHead();
    lowest().expires_after(limits().idleLimit);
    stream_.async_read_some(buffer_.prepare(4096), [self = this->shared_from_this()](ErrorCode error, std::size_t read) {
      if (error) return self->closeNow();
      self->buffer_.commit(read);
      self->readHead();
    });
  }

  void readHead() {
    // A Beast parser handles one message, so each request gets a new one, with its limits set
    // before any byte is parsed.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits().maxHeaderBytes));
    parser_->body_limit(limits().maxBodyBytes);
    lowest().expires_after(limits().headDeadline);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = this->shared_from_this()](ErrorCode error, std::size_t) { self->onHead(error); });
  }

  void onHead(const ErrorCode& error) {
    // The size limits are tested first because they also count as parse errors and would otherwise
    // be answered with 400. A client that closes between requests gives end_of_stream, which needs
    // no answer.
    if (error == http::error::header_limit) return refuse(requestLineIncomplete() ? 414 : 431);
    if (error == http::error::body_limit) return refuse(413);
    if (error && isParseError(error) && error != http::error::end_of_stream) return refuse(400);
    if (error) return closeNow();
    const auto& head = parser_->get();
    if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) > limits().maxHeaderFields) return refuse(431);
    // The budget is taken before 100-continue is sent, so a client is not invited to send a body
    // that would then be refused.
    if (!holdBodyBytes()) return refuse(503);
    if (!parser_->is_done() && sameText(head[http::field::expect], "100-continue")) return sendContinue();
    readBody();
  }

  // A body is counted from its head to its answer; one of unknown length counts as the largest.
  bool holdBodyBytes() {
    if (parser_->is_done()) return true;
    const auto length = parser_->content_length();
    // With the default limits, 32 bodies of unknown length at 8 MiB each fill the 256 MiB budget,
    // and the next one gets 503.
    const std::size_t bytes = length ? static_cast<std::size_t>(*length) : limits().maxBodyBytes;
    if (!shared_->holdBodyBytes(bytes)) return false;
    heldBodyBytes_ = bytes;
    return true;
  }

  // Clearing the amount makes a second call harmless: this runs after each answer and again in the
  // destructor.
  void releaseBodyBytes() {
    shared_->bodyBytesHeld -= heldBodyBytes_;
    heldBodyBytes_ = 0;
  }

  // The head was cut at the limit before its first line ended: the address itself is too long.
  bool requestLineIncomplete() const {
    const auto data = buffer_.cdata();
    const std::string_view text(static_cast<const char*>(data.data()), data.size());
    return text.find('\n') == std::string_view::npos;
  }

  void sendContinue() {
    // The write refers to the message until it completes, so the callback shares its ownership.
    auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, parser_->get().version());
    lowest().expires_after(limits().headDeadline);
    http::async_write(stream_, *interim, [self = this->shared_from_this(), interim](ErrorCode error, std::size_t) {
      if (error) return self->closeNow();
      self->readBody();
    });
  }

  void readBody() {
    if (parser_->is_done()) return dispatch();
    const auto length = parser_->content_length();
    // With the default limits, a body of 1 MiB gets 10 seconds plus 16, and one of unknown length
    // 10 plus 128.
    lowest().expires_after(limits().transferDeadline(length ? static_cast<std::size_t>(*length) : limits().maxBodyBytes));
    http::async_read(stream_, buffer_, *parser_, [self = this->shared_from_this()](ErrorCode error, std::size_t) {
      if (error == http::error::body_limit) return self->refuse(413);
      if (error && isParseError(error) && error != http::error::end_of_stream) return self->refuse(400);
      if (error) return self->closeNow();
      self->dispatch();
    });
  }

  // The handler's time belongs to the database, not to the client: no deadline while it runs.
  void dispatch() {
    lowest().expires_never();
    auto message = parser_->release();
    // The message has been moved out, so the parser is spent. What write() needs from it, the
    // keep-alive choice and the version, is kept in members.
    parser_.reset();
    keepAlive_ = message.keep_alive();
    version_ = message.version();
    auto request = std::make_shared<HttpRequest>(requestFrom(message, remoteAddress_));
    // Counted before the work is queued, so a stop cannot see zero while this request waits for a
    // worker. The callback in write() takes it back.
    ++shared_->requestsInProgress;
    asio::post(shared_->workers, [self = this->shared_from_this(), request] {
      auto response = std::make_shared<HttpResponse>();
      // An exception must not leave the worker's task. The replacement also discards whatever the
      // handler had already put in the response.
      try {
        self->shared_->dispatch(*request, *response);
      } catch (...) {
        *response = messageResponse(500, standardMessage(500));
      }
      self->shared_->log(*request, response->status);
      const bool headOnly = request->method == "HEAD";
      // The stream is not safe to use from several threads, so the worker hands the answer back to
      // the stream's executor.
      asio::post(self->stream_.get_executor(),
                 [self, response, headOnly] { self->write(std::move(*response), headOnly, true); });
    });
  }

  // `counted`: the answer of a request counted in requestsInProgress.
  void write(HttpResponse response, bool headOnly, bool counted) {
    auto answer = std::make_shared<http::response<http::string_body>>();
    answer->version(version_);
    answer->result(static_cast<unsigned>(response.status));
    if (!response.contentType.empty()) answer->set(http::field::content_type, response.contentType);
    for (const auto& header : response.headers) answer->set(header.name, header.value);
    // Set after the version because the header depends on it: HTTP/1.0 has to state keep-alive,
    // while HTTP/1.1 has to state only close.
    answer->keep_alive(keepAlive_);
    const std::size_t size = response.body.size();
    if (headOnly) {
      // An answer to HEAD announces the length the body would have had, such as 1200, and sends
      // none of it.
      answer->content_length(size);
    } else {
      answer->body() = std::move(response.body);
      answer->prepare_payload();
    }
    lowest().expires_after(limits().transferDeadline(size));
    http::async_write(stream_, *answer, [self = this->shared_from_this(), answer, counted](ErrorCode error, std::size_t) {
      // Taken back even when the write failed; otherwise a stop would wait for this request until
      // it gave up.
      if (counted) --self->shared_->requestsInProgress;
      self->releaseBodyBytes();
      if (error) return self->closeNow();
      if (!answer->keep_alive()) return self->closeGracefully();
      self->awaitNextRequest();
    });
  }

  // Answers a request the transport itself refuses, then closes: what follows on the wire cannot be
  // trusted to start a new request.
  void refuse(int status) {
    HttpRequest known;
    known.remoteAddress = remoteAddress_;
    // Method and target can be read only once the head is complete; before that the log gets
    // dashes.
    if (parser_ && parser_->is_header_done()) {
      known.method = std::string(parser_->get().method_string());
      known.target = std::string(parser_->get().target());
      known.path = percentDecoded(std::string_view(known.target).substr(0, known.target.find('?')), false);
      version_ = parser_->get().version();
    } else {
      known.method = "-";
      known.path = "-";
    }
    shared_->log(known, status);
    keepAlive_ = false;
    parser_.reset();
    // Passed as not counted because dispatch() never ran for this request; a decrement here would
    // throw off the count that a stop waits on.
    write(messageResponse(status, standardMessage(status)), false, false);
  }

  // Stop sending, then let the client read the answer before the socket goes (closing with unread
  // input would reset the connection and could lose the answer).
  void closeGracefully() {
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      lowest().expires_after(std::chrono::seconds(2));
      // Sends the TLS closing message and waits for the client's, for two seconds at most; the
      // socket is closed whatever the result.
      stream_.async_shutdown([self = this->shared_from_this()](ErrorCode) { self->closeNow(); });
    } else {
      ErrorCode ignored;
      lowest().socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
      drain();
    }
  }

  // Reads and discards until the client closes or stays silent for two seconds, as each read
  // renews the deadline. The bytes are never committed, so the buffer does not grow.
  void drain() {
    lowest().expires_after(std::chrono::seconds(2));
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(4096), [self = this->shared_from_this()](ErrorCode error, std::size_t) {
      if (error) return self->closeNow();
      self->drain();
    });
  }

  // Errors are ignored because the peer may already be gone.
  void closeNow() {
    ErrorCode ignored;
    lowest().socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    lowest().close();
  }

  Stream stream_;
  // Kept across requests, as it can already hold the start of the next one.
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<ListenerShared> shared_;
  std::string remoteAddress_;
  bool keepAlive_ = false;
  // 11 stands for HTTP/1.1 and is what a refusal uses when no head has been parsed yet.
  unsigned version_ = 11;
  std::size_t heldBodyBytes_ = 0;
};

}  // namespace

// The shared pointer made here is temporary; the first asynchronous step started by start() takes
// over keeping the connection alive.
void serveConnection(asio::ip::tcp::socket socket, std::string remoteAddress, std::shared_ptr<ListenerShared> shared) {
  std::make_shared<HttpConnection<beast::tcp_stream>>(std::move(shared), std::move(remoteAddress), std::move(socket))
      ->start();
}

void serveTlsConnection(asio::ip::tcp::socket socket, std::string remoteAddress, asio::ssl::context& tls,
                        std::shared_ptr<ListenerShared> shared) {
  std::make_shared<HttpConnection<TlsStream>>(std::move(shared), std::move(remoteAddress), std::move(socket), tls)
      ->start();
}

}  // namespace selvarinex::server
