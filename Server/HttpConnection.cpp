/*
 * Runs one client socket as a state machine without blocking: idle, head, body, handling,
 * replying, then idle again or lingering before the close. receive() collects bytes and returns a
 * request once its body is complete; the caller handles it and passes the reply to answer(). Bytes
 * beyond the current request stay in received_ for the next one. For that reason answer() and
 * send() can return a request too, and the caller must handle it like one from receive(). The
 * owner polls for events() and calls expire() to enforce deadline_.
 */
#include "Server/HttpConnection.h"

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "Server/WireError.h"

namespace server {
namespace {

constexpr std::size_t readChunk = 64 * 1024;
constexpr std::string_view headEnd = "\r\n\r\n";
constexpr std::string_view continueLine = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr WireError headTooLarge{431, "RequestHeaderFieldsTooLarge", "InvalidParams", 1000};

std::string_view reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Unknown";
  }
}

std::string replyText(const WireReply& reply, bool keepAlive) {
  // Serialized first, because the head needs its length in bytes. Invalid UTF-8 is replaced, as
  // dump() would otherwise throw.
  const std::string body = reply.body.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + std::string(reasonOf(reply.status)) +
                     "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n";
  return text + body;
}

}  // namespace

// Takes ownership of the socket, which must be non-blocking: send() keeps writing until the kernel
// reports that it would block.
HttpConnection::HttpConnection(int socket, std::uint32_t peer, const HttpLimits& limits, Clock::time_point now)
    : socket_(socket), peer_(peer), limits_(limits) {
  startIdle(now);
}

HttpConnection::~HttpConnection() { close(); }

// May be called repeatedly: the descriptor is set to -1, so a number the system has since reused
// is not closed by mistake.
void HttpConnection::close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  state_ = State::closed;
}

std::uint32_t HttpConnection::events() const {
  switch (state_) {
    case State::idle:
    case State::head:
    case State::lingering: return EPOLLIN;
    // Asks for writability only while part of the "100 Continue" is unsent; otherwise a writable
    // socket would keep waking the loop.
    case State::body: return EPOLLIN | (sent_ < queued_.size() ? EPOLLOUT : 0u);
    case State::replying: return EPOLLOUT;
    // Nothing is read while a request is being handled, so a peer that sends ahead is held back by
    // the kernel's buffer.
    case State::handling:
    case State::closed: return 0;
  }
  return 0;
}

std::optional<HttpRequest> HttpConnection::receive(Clock::time_point now) {
  if (state_ == State::handling || state_ == State::replying || state_ == State::closed) return std::nullopt;
  if (!readSocket()) {
    close();
    return std::nullopt;
  }
  if (state_ == State::lingering) {
    received_.clear();
    return std::nullopt;
  }
  return parse(now);
}

bool HttpConnection::readSocket() {
  std::array<char, readChunk> chunk;
  for (;;) {
    const ssize_t got = ::recv(socket_, chunk.data(), chunk.size(), 0);
    if (got > 0) {
      received_.append(chunk.data(), static_cast<std::size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    // False means the peer has closed or the socket failed, and the caller closes. Having nothing
    // to read just now is no failure.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

std::optional<HttpRequest> HttpConnection::parse(Clock::time_point now) {
  if (state_ == State::idle && !received_.empty()) {
    state_ = State::head;
    // Set once, at the first byte, and covers head and body together, so sending slowly does not
    // extend it.
    deadline_ = now + limits_.requestTime;
  }
  if (state_ == State::head) return parseHead(now);
  if (state_ == State::body) return takeBody();
  return std::nullopt;
}

std::optional<HttpRequest> HttpConnection::parseHead(Clock::time_point now) {
  const std::size_t end = received_.find(headEnd);
  if (end == std::string::npos && received_.size() <= limits_.longestHead) return std::nullopt;
  // Also catches a head whose end has not arrived, since npos is larger than any limit.
  if (end > limits_.longestHead) {
    queueReply(headTooLarge.reply("the request head is longer than " + std::to_string(limits_.longestHead) + " bytes"),
               false, now);
    return send(now);
  }
  std::string fault;
  head_ = HttpRequestHead::parse(std::string_view(received_).substr(0, end), fault);
  received_.erase(0, end + headEnd.size());
  if (!head_) {
    queueReply(invalidParams.reply(fault), false, now);
    return send(now);
  }
  // Refused before any of it is read: the peer may be sending it still.
  if (head_->contentLength > limits_.longestBody) {
    queueReply(
        payloadTooLarge.reply("the request body is larger than " + std::to_string(limits_.longestBody) + " bytes"),
        false, now);
    return send(now);
  }
  state_ = State::body;
  // If the whole body has already arrived, the peer is not waiting for permission and the line is
  // skipped.
  if (head_->expectsContinue && received_.size() < head_->contentLength) {
    queued_ = continueLine;
    sent_ = 0;
    send(now);
  }
  return takeBody();
}

std::optional<HttpRequest> HttpConnection::takeBody() {
  const std::size_t length = static_cast<std::size_t>(head_->contentLength);
  // The state is checked because sending the "100 Continue" may have closed the connection. A
  // length of 0 is complete at once.
  if (state_ != State::body || received_.size() < length) return std::nullopt;
  HttpRequest request{head_->method, head_->path, head_->authorization, received_.substr(0, length)};
  received_.erase(0, length);
  keepAliveAfterReply_ = head_->keepAlive;
  state_ = State::handling;
  return request;
}

std::optional<HttpRequest> HttpConnection::answer(const WireReply& reply, Clock::time_point now) {
  // Drops a reply for a connection that was closed in the meantime.
  if (state_ != State::handling) return std::nullopt;
  queueReply(reply, keepAliveAfterReply_, now);
  return send(now);
}

void HttpConnection::queueReply(const WireReply& reply, bool keepAlive, Clock::time_point now) {
  // What is left of a "100 Continue" goes out first.
  queued_.erase(0, sent_);
  sent_ = 0;
  queued_ += replyText(reply, keepAlive);
  keepAliveAfterReply_ = keepAlive;
  state_ = State::replying;
  deadline_ = now + limits_.replyTime;
}

std::optional<HttpRequest> HttpConnection::send(Clock::time_point now) {
  while (sent_ < queued_.size()) {
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
    // by default ends the process.
    const ssize_t wrote = ::send(socket_, queued_.data() + sent_, queued_.size() - sent_, MSG_NOSIGNAL);
    if (wrote > 0) {
      sent_ += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // sent_ keeps the position, and the next send() goes on from there.
      return std::nullopt;
    } else {
      close();
      return std::nullopt;
    }
  }
  queued_.clear();
  sent_ = 0;
  // In State::body only the "100 Continue" has gone out, so there is no reply to finish.
  return state_ == State::replying ? finishReply(now) : std::nullopt;
}

std::optional<HttpRequest> HttpConnection::finishReply(Clock::time_point now) {
  if (!keepAliveAfterReply_) {
    linger(now);
    return std::nullopt;
  }
  startIdle(now);
  // The peer may have sent its next request already.
  return parse(now);
}

void HttpConnection::startIdle(Clock::time_point now) {
  state_ = State::idle;
  head_.reset();
  deadline_ = now + limits_.idleTime;
}

// Closing with unread input can make TCP reset the connection and lose the reply on its way. So
// only the sending side is shut, and input is discarded until the peer closes or lingerTime runs
// out.
void HttpConnection::linger(Clock::time_point now) {
  ::shutdown(socket_, SHUT_WR);
  received_.clear();
  state_ = State::lingering;
  deadline_ = now + limits_.lingerTime;
}

void HttpConnection::expire(Clock::time_point now) {
  // A request being handled has no deadline here; replyTime starts once its answer is queued.
  if (state_ == State::handling || state_ == State::closed) return;
  if (now >= deadline_) close();
}

}  // namespace server
