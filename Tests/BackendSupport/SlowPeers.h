#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BackendSupport/SocketHandle.h"

namespace servertest {

// A connection to 127.0.0.1:port from the given loopback address; an empty handle when refused.
inline SocketHandle connectTo(int port, const char* from = "127.0.0.1") {
  SocketHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    return {};
  }
  return socket;
}

// Thousands of connections need more descriptors than a shell's default soft limit.
inline void raiseDescriptorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Connections that hold a server as slow or idle peers do: heads sent a few bytes at a time,
// bodies sent a byte at a time, and connections that send nothing. Kept up, a thread sends each
// slow one a byte twice a second and opens again whatever the server closed.
class SlowPeers {
 public:
  struct Counts {
    int slowHeads = 0;
    int slowBodies = 0;
    int idle = 0;
  };

  SlowPeers(int port, Counts counts, bool keptUp = false) : port_(port) {
    raiseDescriptorLimit();
    for (int i = 0; i < counts.slowHeads; ++i) peers_.push_back(open(Kind::slowHead));
    for (int i = 0; i < counts.slowBodies; ++i) peers_.push_back(open(Kind::slowBody));
    for (int i = 0; i < counts.idle; ++i) peers_.push_back(open(Kind::idle));
    if (keptUp) keeper_ = std::thread([this] { keepUp(); });
  }
  SlowPeers(const SlowPeers&) = delete;
  SlowPeers& operator=(const SlowPeers&) = delete;
  ~SlowPeers() {
    stopping_ = true;
    if (keeper_.joinable()) keeper_.join();
  }

  // The connections the server took, so far.
  std::size_t connected() const {
    std::size_t count = 0;
    for (const Peer& peer : peers_) count += peer.socket ? 1 : 0;
    return count;
  }

 private:
  enum class Kind { slowHead, slowBody, idle };
  struct Peer {
    Kind kind;
    SocketHandle socket;
  };

  Peer open(Kind kind) const {
    Peer peer{kind, connectTo(port_)};
    const std::string_view start = kind == Kind::slowHead ? std::string_view("POST /Client/ExecuteCloudScript HTTP/1.1\r\nHost: x\r\n")
                                   : kind == Kind::slowBody
                                       ? std::string_view("POST /Client/ExecuteCloudScript HTTP/1.1\r\nContent-Length: 100000\r\n\r\n{")
                                       : std::string_view();
    if (peer.socket && !start.empty()) ::send(peer.socket.get(), start.data(), start.size(), MSG_NOSIGNAL);
    return peer;
  }

  void keepUp() {
    while (!stopping_) {
      for (Peer& peer : peers_) {
        char byte = 0;
        const ssize_t waiting = peer.socket ? ::recv(peer.socket.get(), &byte, 1, MSG_DONTWAIT | MSG_PEEK) : 0;
        const bool closed = waiting >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        if (closed) {
          peer = open(peer.kind);
        } else if (peer.kind != Kind::idle) {
          const char next = peer.kind == Kind::slowHead ? 'X' : ' ';
          ::send(peer.socket.get(), &next, 1, MSG_NOSIGNAL);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }

  const int port_;
  std::vector<Peer> peers_;
  std::atomic<bool> stopping_ = false;
  std::thread keeper_;
};

}  // namespace servertest
