/*
 * Lines of every level pass through one write, which holds a single mutex while it feeds standard
 * error and the file, if open. The debug flag is atomic instead, so a disabled debug call costs no
 * lock.
 */
#include "Engine/Core/Log.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

struct LogSink {
  std::mutex mutex;
  std::ofstream file;
  std::atomic<bool> debug{false};
};

// The one process-wide sink: log lines come from every thread and every layer.
LogSink& sink() {
  // Built on first use, which the language makes thread-safe, so even code running during static
  // initialisation can log.
  static LogSink instance;
  return instance;
}

void write(std::string_view level, std::string_view message) {
  const auto now = std::chrono::system_clock::now();
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  LogSink& target = sink();
  // Held across both outputs, so lines of different threads do not mix and the file cannot be
  // closed halfway through one.
  const std::lock_guard lock(target.mutex);
  std::cerr << level << message << '\n';
  if (target.file.is_open()) {
    target.file << millis << ' ' << level << message << '\n';
    target.file.flush();
  }
}

}  // namespace

void Log::debug(std::string_view message) {
  if (debugEnabled()) write("DEBUG ", message);
}

void Log::info(std::string_view message) { write("", message); }

void Log::error(std::string_view message) { write("ERROR ", message); }

bool Log::debugEnabled() { return sink().debug.load(std::memory_order_relaxed); }

void Log::setDebugEnabled(bool enabled) { sink().debug.store(enabled, std::memory_order_relaxed); }

bool Log::debugAskedByEnvironment() {
  const char* asked = std::getenv(debugVariable);
  // Unset, empty and "0" mean no; other text, even "false", means yes.
  return asked != nullptr && *asked != '\0' && std::string_view(asked) != "0";
}

void Log::openFile(const std::filesystem::path& path) {
  LogSink& target = sink();
  const std::lock_guard lock(target.mutex);
  // Opening a stream that is already open fails, so the old file is closed first.
  if (target.file.is_open()) target.file.close();
  target.file.open(path, std::ios::app);
  // Written directly: calling error here would lock the mutex this thread already holds.
  if (!target.file) std::cerr << "ERROR cannot open log file " << path << '\n';
}

void Log::closeFile() {
  LogSink& target = sink();
  const std::lock_guard lock(target.mutex);
  target.file.close();
}

}  // namespace engine
