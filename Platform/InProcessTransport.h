#pragma once

#include <memory>
#include <string>

#include "Server/DevBackend.h"
#include "Services/BackendTransport.h"

// Runs the development backend inside the game: each request is handled at once and its
// answer is delivered on the next frame, as text, exactly as it would come over HTTP.
class InProcessTransport : public services::BackendTransport {
 public:
  // Throws std::runtime_error when the backend's database cannot be opened.
  explicit InProcessTransport(server::DevBackend::Options options);
  // Shares a backend with other transports, such as the attestation verifier's.
  explicit InProcessTransport(std::shared_ptr<server::DevBackend> backend);

  void post(std::string path, std::string authorization, std::string body, Completion completion) override;

 private:
  services::TransportResponse handle(const std::string& path, const std::string& authorization, const std::string& body);

  std::shared_ptr<server::DevBackend> backend_;
};
