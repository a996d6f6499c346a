#pragma once

#include <string>
#include <utility>

#include "Engine/Core/Event.h"

namespace services {

// Links that open the app: the one it was launched with, and those that arrive while it runs.
class DeepLinks {
 public:
  explicit DeepLinks(std::string launchLink = {}) : launchLink_(std::move(launchLink)) {}

  // Empty when the app was not opened by a link.
  const std::string& launchLink() const { return launchLink_; }
  void activate(const std::string& url) const { activated.emit(url); }

  engine::Event<const std::string&> activated;

 private:
  std::string launchLink_;
};

}  // namespace services
