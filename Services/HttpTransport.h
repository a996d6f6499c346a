#pragma once

#include <chrono>
#include <string>

#include "Services/BackendTransport.h"
#include "Services/HttpWorker.h"

namespace services {

// Talks to a backend over HTTP (mahjong-backend, or any server of the same wire protocol).
class HttpTransport : public BackendTransport {
 public:
  struct Options {
    // Scheme, host and port, for example "http://127.0.0.1:8080".
    std::string baseUrl;
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
  };

  explicit HttpTransport(Options options);

  void post(std::string path, std::string authorization, std::string body, Completion completion) override;

 private:
  std::string baseUrl_;
  HttpWorker worker_;
};

}  // namespace services
