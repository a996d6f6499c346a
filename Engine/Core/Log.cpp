/*
 * Writes each log line to standard error and, while one is open, to a log file. All access to the
 * shared sink takes its mutex, so lines from different threads do not mix.
 */
#include "Engine/Core/Log.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogSink {
  std::mutex mutex;
  std::ofstream file;
};

// The one process-wide sink: log lines come from every thread and every layer.
LogSink& sink() {
  // Created on first use, which the language makes thread-safe.
  static LogSink instance;
  return instance;
}

void write(std::string_view level, std::string_view message) {
  const auto now = std::chrono::system_clock::now();
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  LogSink& target = sink();
  const std::lock_guard lock(target.mutex);
  std::cerr << level << message << '\n';
  if (target.file.is_open()) {
    target.file << millis << ' ' << level << message << '\n';
    // Flushed per line, so the last lines are in the file even if the process then crashes.
    target.file.flush();
  }
}

}  // namespace

void Log::info(std::string_view message) { write("", message); }

void Log::error(std::string_view message) { write("ERROR ", message); }

void Log::openFile(const std::filesystem::path& path) {
  LogSink& target = sink();
  const std::lock_guard lock(target.mutex);
  // Opening an ofstream that is already open fails, so the previous file is closed first.
  if (target.file.is_open()) target.file.close();
  target.file.open(path, std::ios::app);
  if (!target.file) std::cerr << "ERROR cannot open log file " << path << '\n';
}

void Log::closeFile() {
  LogSink& target = sink();
  const std::lock_guard lock(target.mutex);
  target.file.close();
}

}  // namespace engine
