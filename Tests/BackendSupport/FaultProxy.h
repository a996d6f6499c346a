#pragma once

#include <array>
#include <cstddef>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BackendSupport/SocketHandle.h"

namespace servertest {

// A relay on 127.0.0.1 in front of a backend that makes a share of the calls fail: answered 503
// without reaching the backend, carried out with the reply held past the client's time-out, or
// the connection closed without an answer, before or after the backend carried the call out.
// It serves one call per connection and says so ("Connection: close"), so a client never sends
// a call again on its own over a kept connection and every fault reaches the caller.
class FaultProxy {
 public:
  enum class Fault { none, refuse, hold, dropUnsent, dropAnswered };

  struct Options {
    double failureShare = 0.05;
    // Relative weights of refuse, hold, dropUnsent and dropAnswered among the failing calls.
    std::array<double, 4> faultWeights{2, 2, 1, 1};
    double holdSeconds = 1.5;
    unsigned seed = 18;
  };

  struct Counts {
    int calls = 0;
    int refused = 0;
    int held = 0;
    int droppedUnsent = 0;
    int droppedAnswered = 0;
    // Calls read and not yet answered, held or dropped.
    int underWay = 0;

    int dropped() const { return droppedUnsent + droppedAnswered; }
    int failures() const { return refused + held + dropped(); }
  };

  FaultProxy(int backendPort, Options options);
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;
  ~FaultProxy();

  int port() const { return port_; }
  Counts counts() const;

 private:
  struct Call {
    std::string path;
    std::map<std::string, std::string> headers;
    std::string body;
  };
  struct Reply {
    int status = 502;
    std::string body;
  };

  void serveConnections();
  void serve(const SocketHandle& client);
  void carryOut(const SocketHandle& client, const Call& call, Fault fault);
  Fault nextFault();
  Reply forward(const Call& call) const;
  // False when the proxy is stopping before the time has passed.
  bool waitUnlessStopping(double seconds);
  static std::optional<Call> readCall(int descriptor);
  static std::optional<Call> parseHead(std::string_view head);
  // None when the declared length is unreadable or too large.
  static std::optional<std::size_t> bodyLength(const std::map<std::string, std::string>& headers);
  static void writeReply(int descriptor, const Reply& reply);

  const int backendPort_;
  const Options options_;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::mt19937 random_;
  Counts counts_;
  const SocketHandle listener_;
  const int port_;
  std::vector<std::thread> workers_;
};

}  // namespace servertest
