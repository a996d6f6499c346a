#pragma once

#include <chrono>
#include <cstddef>

namespace server {

// What one peer may hold of the HTTP server, so that slow, idle or oversized callers cannot
// keep a normal call waiting.
struct HttpLimits {
  std::size_t longestBody = 1 << 20;
  std::size_t longestHead = 16 * 1024;
  // From a request's first byte to its last: the head and the body together.
  std::chrono::milliseconds requestTime{5000};
  // A connection with no request begun, new or kept alive after a reply.
  std::chrono::milliseconds idleTime{2000};
  std::chrono::milliseconds replyTime{10000};
  // After a reply that closes the connection, what the peer still sends is read and dropped for
  // this long, so that a peer still sending its body can read the reply.
  std::chrono::milliseconds lingerTime{2000};
  std::size_t connections = 4096;
  std::size_t connectionsPerPeer = 1024;
  // Calls that wait for the database's one writer hold a thread each, so reads need more beside them.
  std::size_t handlerThreads = 64;
};

}  // namespace server
