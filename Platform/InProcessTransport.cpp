/*
 * Answers backend calls inside the process: the request is handled on the calling thread, and just
 * the completion is posted to the main thread. An exception from the backend becomes a response
 * with status 0 and an error text, so the caller's completion still arrives.
 */
#include "Platform/InProcessTransport.h"

#include <exception>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"

InProcessTransport::InProcessTransport(server::DevBackend::Options options)
    : InProcessTransport(std::make_shared<server::DevBackend>(std::move(options))) {}

InProcessTransport::InProcessTransport(std::shared_ptr<server::DevBackend> backend) : backend_(std::move(backend)) {}

void InProcessTransport::post(std::string path, std::string authorization, std::string body, Completion completion) {
  // handle runs while the lambda's captures are initialised, before this call returns, so the
  // request strings need not be captured.
  engine::MainThread::post([completion = std::move(completion), response = handle(path, authorization, body)]() {
    completion(response);
  });
}

services::TransportResponse InProcessTransport::handle(const std::string& path, const std::string& authorization,
                                             const std::string& body) {
  try {
    const server::WireReply reply = backend_->handleText(path, authorization, body);
    // Replacing invalid UTF-8 keeps dump from throwing, which would turn a finished reply into a
    // status 0 failure.
    return services::TransportResponse{reply.status, reply.body.dump(-1, ' ', false, server::Json::error_handler_t::replace), ""};
  } catch (const std::exception& fault) {
    engine::Log::error(std::string("in-process backend failed: ") + fault.what());
    return services::TransportResponse{0, "", std::string("in-process backend failed: ") + fault.what()};
  }
}
