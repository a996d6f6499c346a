#pragma once

#include <string>

namespace server {

// A complete HTTP request as the backend's routes read it.
struct HttpRequest {
  std::string method;
  std::string path;
  std::string authorization;
  std::string body;
};

}  // namespace server
