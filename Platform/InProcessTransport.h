#pragma once

#include <string>

#include "Server/DevBackend.h"
#include "Services/BackendTransport.h"

// Runs the development backend inside the game: each request is handled at once and its
// answer is delivered on the next frame, as text, exactly as it would come over HTTP.
class InProcessTransport : public services::BackendTransport {
 public:
  // Throws std::runtime_error when the backend's database cannot be opened.
  explicit InProcessTransport(server::DevBackend::Options options);

  void post(std::string path, std::string authorization, std::string body, Completion completion) override;

 private:
  services::TransportResponse handle(const std::string& path, const std::string& authorization, const std::string& body);

  server::DevBackend backend_;
};
