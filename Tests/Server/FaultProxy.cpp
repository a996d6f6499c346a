/*
 * Runs an HTTP server on its own thread that relays POSTs to a backend, after drawing from a
 * seeded generator whether a call passes, is refused or has its reply held. The draw and the
 * tallies share one mutex, since handlers can run on several threads at once; relaying and holding
 * happen outside it, so a slow call does not stall the others.
 */
#include "FaultProxy.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace servertest {

FaultProxy::FaultProxy(int backendPort, double failureShare, double holdSeconds, unsigned seed)
    : backendPort_(backendPort), failureShare_(failureShare), holdSeconds_(holdSeconds), random_(seed) {
  server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const Fault fault = nextFault();
    if (fault == Fault::refuse) {
      response.status = 503;
      response.set_content(R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable"})",
                           "application/json");
      return;
    }
    forward(request, response);
    // Real time on purpose: the client must give up on a reply the backend did send.
    if (fault == Fault::hold) std::this_thread::sleep_for(std::chrono::duration<double>(holdSeconds_));
  });
  // Binding before the thread starts settles port_ by the time the constructor returns.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the fault proxy cannot listen");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::yield();
}

FaultProxy::~FaultProxy() {
  // Ends listen_after_bind(), without which the join would wait forever.
  server_.stop();
  thread_.join();
}

FaultProxy::Counts FaultProxy::counts() const {
  const std::lock_guard lock(mutex_);
  return counts_;
}

FaultProxy::Fault FaultProxy::nextFault() {
  const std::lock_guard lock(mutex_);
  ++counts_.calls;
  if (!std::bernoulli_distribution(failureShare_)(random_)) return Fault::none;
  // Splits the failures evenly: a share of 0.05 gives about 2.5% refused and 2.5% held.
  if (std::bernoulli_distribution(0.5)(random_)) {
    ++counts_.refused;
    return Fault::refuse;
  }
  ++counts_.held;
  return Fault::hold;
}

void FaultProxy::forward(const httplib::Request& request, httplib::Response& response) const {
  httplib::Client backend("127.0.0.1", backendPort_);
  httplib::Headers headers;
  if (request.has_header("X-Authorization")) headers.emplace("X-Authorization", request.get_header_value("X-Authorization"));
  const auto reply = backend.Post(request.path, headers, request.body, "application/json");
  if (!reply) {
    response.status = 502;
    return;
  }
  response.status = reply->status;
  response.set_content(reply->body, "application/json");
}

}  // namespace servertest
