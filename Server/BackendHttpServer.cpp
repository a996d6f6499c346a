#include "Server/BackendHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "Server/DevBackend.h"
#include "Server/HttpEventLoop.h"
#include "Server/WireError.h"

namespace server {
namespace {

// A burst of new connections waits in the backlog, not for SYN retries.
constexpr int listenBacklog = 512;

// A non-blocking socket listening on 127.0.0.1, and its port; -1 when it cannot be bound.
int listenOn(int port, int& bound) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  const int reuse = 1;
  ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t length = sizeof address;
  if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket, listenBacklog) != 0 ||
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(socket);
    return -1;
  }
  bound = ntohs(address.sin_port);
  return socket;
}

// Descriptors kept for the databases, the log and the listening socket.
constexpr rlim_t descriptorsKept = 64;

// No more connections than the process may open: one over is refused, not left in the backlog.
HttpLimits withinDescriptorLimit(HttpLimits limits) {
  rlimit descriptors{};
  if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur != RLIM_INFINITY &&
      descriptors.rlim_cur > descriptorsKept) {
    limits.connections = std::min<std::size_t>(limits.connections, descriptors.rlim_cur - descriptorsKept);
  }
  return limits;
}

}  // namespace

BackendHttpServer::BackendHttpServer(DevBackend& backend, HttpLimits limits) : backend_(backend), limits_(limits) {}

BackendHttpServer::~BackendHttpServer() { stop(); }

bool BackendHttpServer::start(int port) {
  if (loop_) return false;
  int bound = 0;
  const int listening = listenOn(port, bound);
  if (listening < 0) return false;
  loop_ = std::make_unique<HttpEventLoop>(listening, withinDescriptorLimit(limits_), [this](const HttpRequest& request) {
    if (request.method != "POST") return apiNotFound.reply("no such API");
    return backend_.handleText(request.path, request.authorization, request.body);
  });
  port_ = bound;
  thread_ = std::thread([loop = loop_.get()] { loop->run(); });
  return true;
}

void BackendHttpServer::stop() {
  if (!loop_) return;
  loop_->stop();
  if (thread_.joinable()) thread_.join();
  loop_.reset();
  port_ = 0;
}

}  // namespace server
