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
  // Runs on the main thread when a link did not open. It is destroyed on another thread, so it
  // holds plain values, not the game's objects.
  using OpenFailed = std::function<void()>;

  // Without a launcher, links are opened with xdg-open, and an opener that ends in failure is
  // reported too; a launcher of the caller's reports only whether the program started.
  Application(std::string version, std::string identifier, Launcher launcher = {});
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const std::string& version() const { return version_; }
  const std::string& identifier() const { return identifier_; }

  // Opens an http or https link in the desktop's browser; any other link is refused. False when
  // refused or when the opener could not start; `failed` then runs at once, and in a later frame
  // when the opener started but ended in failure (no browser, no desktop).
  bool openURL(const std::string& url, OpenFailed failed = {});

  static bool isWebURL(std::string_view url);

 private:
  static bool spawnOpener(const std::vector<std::string>& arguments, OpenFailed failed);
  // Waits for the opener on a thread of its own, which holds nothing of the application: an opener
  // may run as long as the browser it started, past the game's end.
  static void watchOpener(pid_t opener, std::string url, OpenFailed failed);

  std::string version_;
  std::string identifier_;
  Launcher launcher_;
};

}  // namespace engine
