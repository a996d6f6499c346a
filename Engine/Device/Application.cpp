/*
 * Opens web links by starting xdg-open, either through the injected launcher or as a spawned child
 * process. Process ids of spawned children are kept in openers_ and collected on the next spawn or
 * at destruction, without waiting for those still running.
 */
#include "Engine/Device/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "Engine/Core/Log.h"

extern char** environ;

namespace engine {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The cast matters because tolower is undefined for negative char values other than
           // EOF.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

Application::Application(std::string version, std::string identifier, Launcher launcher)
    : version_(std::move(version)), identifier_(std::move(identifier)), launcher_(std::move(launcher)) {}

Application::~Application() { reapOpeners(); }

bool Application::isWebURL(std::string_view url) {
  return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://");
}

bool Application::openURL(const std::string& url) {
  if (!isWebURL(url)) {
    Log::error("openURL: refused a link that is not http or https: " + url);
    return false;
  }
  Log::info("openURL: " + url);
  const std::vector<std::string> arguments{"xdg-open", url};
  const bool started = launcher_ ? launcher_(arguments) : spawnOpener(arguments);
  if (!started) Log::error("openURL: could not start xdg-open");
  return started;
}

bool Application::spawnOpener(const std::vector<std::string>& arguments) {
  reapOpeners();
  // The spawn call wants mutable char pointers, so they point into this copy, which must outlive
  // the call.
  std::vector<std::string> owned = arguments;
  std::vector<char*> argv;
  for (std::string& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // Searches PATH for the program and returns the error number itself, hence strerror(failed) and
  // not errno.
  const int failed = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    Log::error(std::string("openURL: ") + argv[0] + ": " + std::strerror(failed));
    return false;
  }
  openers_.push_back(child);
  return true;
}

// Collects openers that have ended, so none is left behind as a zombie.
void Application::reapOpeners() {
  // With WNOHANG, 0 means still running and is kept; a process id (ended) or -1 (nothing to wait
  // for) drops the entry.
  std::erase_if(openers_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
