/*
 * Opens web links by starting xdg-open as a child process. openURL checks the scheme, then hands
 * the argument list to the caller's launcher or to spawnOpener, which starts the process and
 * leaves a detached thread to wait for its exit. A failure to start is reported before openURL
 * returns; a later one travels through the main thread's queue.
 */
#include "Engine/Device/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"

extern char** environ;

namespace engine {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The length test comes first because std::equal reads prefix.size() characters of text without
  // a bound of its own.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values, which a plain char may hold for bytes above
           // 127.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

Application::Application(std::string version, std::string identifier, Launcher launcher)
    : version_(std::move(version)), identifier_(std::move(identifier)), launcher_(std::move(launcher)) {}

bool Application::isWebURL(std::string_view url) {
  return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://");
}

bool Application::openURL(const std::string& url, OpenFailed failed) {
  bool started = false;
  if (!isWebURL(url)) {
    Log::error("openURL: refused a link that is not http or https: " + url);
  } else {
    Log::info("openURL: " + url);
    const std::vector<std::string> arguments{"xdg-open", url};
    started = launcher_ ? launcher_(arguments) : spawnOpener(arguments, failed);
    if (!started) Log::error("openURL: could not start xdg-open");
  }
  // Covers a refusal and a failed start alike; spawnOpener returns false without calling failed,
  // so it runs only once.
  if (!started && failed) failed();
  return started;
}

bool Application::spawnOpener(const std::vector<std::string>& arguments, OpenFailed failed) {
  // posix_spawnp takes mutable argument pointers ended by a null; they point into owned, which
  // must stay unchanged until the call returns.
  std::vector<std::string> owned = arguments;
  std::vector<char*> argv;
  for (std::string& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t opener = 0;
  const int failure = posix_spawnp(&opener, argv[0], nullptr, nullptr, argv.data(), environ);
  if (failure != 0) {
    Log::error(std::string("openURL: ") + argv[0] + ": " + std::strerror(failure));
    return false;
  }
  watchOpener(opener, arguments.back(), std::move(failed));
  return true;
}

void Application::watchOpener(pid_t opener, std::string url, OpenFailed failed) {
  std::thread([opener, url = std::move(url), failed = std::move(failed), queue = MainThread::queue()] {
    int status = 0;
    // Waiting also reaps the child, so it does not linger as a zombie.
    if (waitpid(opener, &status, 0) != opener) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    const std::string how = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                              : "ended by a signal";
    queue->post([url, how, failed] {
      Log::error("openURL: xdg-open " + how + " for " + url);
      if (failed) failed();
    });
  }).detach();
}

}  // namespace engine
