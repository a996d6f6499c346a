#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The debug log: plain and error lines to standard error and, once opened, a log file.
// Safe to call from any thread. Never shown to the player.
class Log {
 public:
  static void info(std::string_view message);
  static void error(std::string_view message);
  static void openFile(const std::filesystem::path& path);
  static void closeFile();
};

}  // namespace engine
