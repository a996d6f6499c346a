#pragma once

#include <chrono>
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

// Sends HTTP POST requests with libcurl on a worker thread of its own. The requests run at
// the same time, each with its own time-out, so a quick one never waits behind a slow one.
// Each completion runs on the main thread in a later frame, in the order the requests end.
// Destroying the worker aborts the requests under way and drops the queued ones; their
// completions never run.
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
  class Transfers;

  void run();
  // The jobs posted since the last call; false once the worker is stopping.
  bool takeJobs(std::deque<Job>& jobs);

  const std::chrono::milliseconds timeout_;
  const std::unique_ptr<Transfers> transfers_;
  std::mutex mutex_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace services
