#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The running app: its version and identifier, and the opener of web links.
class Application {
 public:
  // Starts a program from its argument list (no shell); false when it could not start.
  using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

  // Without a launcher, links are opened with xdg-open.
  Application(std::string version, std::string identifier, Launcher launcher = {});
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  const std::string& version() const { return version_; }
  const std::string& identifier() const { return identifier_; }

  // Opens an http or https link in the desktop's browser; any other link is refused.
  // False when refused or when the opener could not start.
  bool openURL(const std::string& url);

  static bool isWebURL(std::string_view url);

 private:
  bool spawnOpener(const std::vector<std::string>& arguments);
  void reapOpeners();

  std::string version_;
  std::string identifier_;
  Launcher launcher_;
  std::vector<pid_t> openers_;
};

}  // namespace engine
