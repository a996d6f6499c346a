#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Engine/Core/MainThread.h"
#include "Services/WebRequest.h"
#include "Services/WebResponse.h"

namespace services {

// Calls outside web services over HTTPS only, with the peer's certificate and host name
// verified, one request at a time on a worker thread of its own (started with the first
// request). Each completion runs on the main thread in a later frame. Destroying the client
// aborts the request under way and drops the queued ones; their completions never run.
class WebClient {
 public:
  struct Options {
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    // The authorities to trust; empty trusts the system's.
    std::filesystem::path certificateAuthorities;
  };
  using Completion = std::function<void(const WebRequest& request, const WebResponse& response)>;

  explicit WebClient(Options options);
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;
  ~WebClient();

  // Call on the main thread. An address that is not https is not fetched: its completion
  // reports the failure.
  void send(WebRequest request, Completion completion);

 private:
  struct Job {
    WebRequest request;
    Completion completion;
    std::shared_ptr<engine::MainThreadQueue> mainThread;
  };

  void run();
  bool nextJob(Job& job);

  const Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::atomic<bool> aborting_{false};
  std::thread thread_;
};

}  // namespace services
