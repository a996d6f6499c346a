#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "Server/HttpLimits.h"
#include "Server/HttpRequest.h"
#include "Server/HttpRequestHead.h"
#include "Server/WireReply.h"

namespace server {

// One accepted connection of the HTTP server, on a non-blocking socket that it owns: reads one
// request at a time within its deadlines, holds it while a handler runs, writes the reply, and
// then waits for the next request or closes.
class HttpConnection {
 public:
  using Clock = std::chrono::steady_clock;

  HttpConnection(int socket, std::uint32_t peer, const HttpLimits& limits, Clock::time_point now);
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;
  ~HttpConnection();

  int socket() const { return socket_; }
  std::uint32_t peer() const { return peer_; }
  bool closed() const { return state_ == State::closed; }
  // The epoll events the connection waits for now.
  std::uint32_t events() const;

  // Takes what the socket holds; a request, once it is complete, for a handler to answer.
  std::optional<HttpRequest> receive(Clock::time_point now);
  // Sends what it can of what is queued; a connection kept alive may then hold the next request.
  std::optional<HttpRequest> send(Clock::time_point now);
  // The handler's answer to the request that receive gave.
  std::optional<HttpRequest> answer(const WireReply& reply, Clock::time_point now);
  // Closes the connection when its deadline has passed.
  void expire(Clock::time_point now);
  void close();

 private:
  enum class State { idle, head, body, handling, replying, lingering, closed };

  std::optional<HttpRequest> parse(Clock::time_point now);
  std::optional<HttpRequest> parseHead(Clock::time_point now);
  std::optional<HttpRequest> takeBody();
  void queueReply(const WireReply& reply, bool keepAlive, Clock::time_point now);
  std::optional<HttpRequest> finishReply(Clock::time_point now);
  void startIdle(Clock::time_point now);
  void linger(Clock::time_point now);
  // False when the peer closed or the socket failed.
  bool readSocket();

  int socket_;
  std::uint32_t peer_;
  const HttpLimits& limits_;
  State state_ = State::idle;
  Clock::time_point deadline_;
  std::string received_;
  std::string queued_;
  std::size_t sent_ = 0;
  std::optional<HttpRequestHead> head_;
  bool keepAliveAfterReply_ = false;
};

}  // namespace server
