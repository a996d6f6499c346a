#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/MainThread.h"

namespace services {

struct HttpRequest {
  std::string url;
  // "Name: value" lines.
  std::vector<std::string> headers;
  std::string body;
};

struct HttpResponse {
  int status = 0;
  std::string body;
  // Why no answer arrived (refused, reset, timed out); empty when one did.
  std::string failure;
};

// Sends HTTP POST requests with libcurl, one at a time, on a worker thread of its own.
// Each completion runs on the main thread in a later frame. Destroying the worker aborts the
// request under way and drops the queued ones; their completions never run.
class HttpWorker {
 public:
  using Completion = std::function<void(HttpResponse)>;

  explicit HttpWorker(std::chrono::milliseconds timeout);
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;
  ~HttpWorker();

  // Call on the main thread.
  void post(HttpRequest request, Completion completion);

 private:
  struct Job {
    HttpRequest request;
    Completion completion;
    std::shared_ptr<engine::MainThreadQueue> mainThread;
  };

  void run();
  bool nextJob(Job& job);

  const std::chrono::milliseconds timeout_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::atomic<bool> aborting_{false};
  std::thread thread_;
};

}  // namespace services
