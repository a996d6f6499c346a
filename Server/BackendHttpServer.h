#pragma once

#include <memory>
#include <thread>

#include "Server/HttpLimits.h"

namespace server {

class DevBackend;
class HttpEventLoop;

// Serves a DevBackend over HTTP on 127.0.0.1 from a thread of its own.
class BackendHttpServer {
 public:
  explicit BackendHttpServer(DevBackend& backend, HttpLimits limits = {});
  BackendHttpServer(const BackendHttpServer&) = delete;
  BackendHttpServer& operator=(const BackendHttpServer&) = delete;
  ~BackendHttpServer();

  // Binds and starts serving; port 0 picks a free port. False when the port cannot be bound
  // or the server is already running.
  bool start(int port);
  // The bound port, 0 before start.
  int port() const { return port_; }
  void stop();

 private:
  DevBackend& backend_;
  const HttpLimits limits_;
  std::unique_ptr<HttpEventLoop> loop_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace server
