#pragma once

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

namespace servertest {

// Passes POSTs on to a backend on 127.0.0.1 and makes a share of them fail: answered 503 without
// reaching the backend, or carried out and the reply held past the client's time-out.
class FaultProxy {
 public:
  struct Counts {
    int calls = 0;
    int refused = 0;
    int held = 0;
  };

  FaultProxy(int backendPort, double failureShare, double holdSeconds, unsigned seed);
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;
  ~FaultProxy();

  int port() const { return port_; }
  Counts counts() const;

 private:
  enum class Fault { none, refuse, hold };

  Fault nextFault();
  void forward(const httplib::Request& request, httplib::Response& response) const;

  int backendPort_;
  double failureShare_;
  double holdSeconds_;
  mutable std::mutex mutex_;
  std::mt19937 random_;
  Counts counts_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace servertest
