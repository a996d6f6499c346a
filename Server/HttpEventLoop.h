#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Server/HttpConnection.h"
#include "Server/HttpLimits.h"
#include "Server/HttpRequest.h"
#include "Server/TaskThreads.h"
#include "Server/WireReply.h"

namespace server {

// Serves HTTP/1.1 on a listening socket from one thread with epoll: every connection's reading,
// deadlines and writing happen there, and only complete requests reach the handler, on a few
// threads of their own. A connection costs no thread, so slow or idle peers hold no caller up.
class HttpEventLoop {
 public:
  using Clock = std::chrono::steady_clock;
  // Called on a handler thread, for several requests at once.
  using Handler = std::function<WireReply(const HttpRequest&)>;

  // Takes the listening socket, which must be non-blocking.
  HttpEventLoop(int listening, const HttpLimits& limits, Handler handler);
  HttpEventLoop(const HttpEventLoop&) = delete;
  HttpEventLoop& operator=(const HttpEventLoop&) = delete;
  // Closes the listening socket and every connection.
  ~HttpEventLoop();

  // Serves until stop.
  void run();
  // From any thread.
  void stop();

 private:
  struct Entry {
    std::unique_ptr<HttpConnection> connection;
    std::uint32_t events;
  };
  struct Answer {
    std::uint64_t connection;
    WireReply reply;
  };

  void acceptAll(Clock::time_point now);
  void pauseAccepting(Clock::time_point now);
  void resumeAccepting(Clock::time_point now);
  void onEvents(std::uint64_t id, std::uint32_t events, Clock::time_point now);
  void takeAnswers(Clock::time_point now);
  void expire(Clock::time_point now);
  void handle(std::uint64_t id, std::optional<HttpRequest> request);
  // Waits for what the connection waits for now, or forgets it once closed.
  void update(std::uint64_t id);
  void wake();

  int listening_;
  int epoll_;
  int wakeUp_;
  const HttpLimits limits_;
  const Handler handler_;
  std::unordered_map<std::uint64_t, Entry> connections_;
  std::unordered_map<std::uint32_t, std::size_t> perPeer_;
  std::uint64_t nextId_;
  std::optional<Clock::time_point> acceptResumesAt_;
  std::atomic<bool> stopping_ = false;
  std::mutex answersMutex_;
  std::vector<Answer> answers_;
  // Last, so that its threads stop before anything they use goes.
  TaskThreads handlers_;
};

}  // namespace server
