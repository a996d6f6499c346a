#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The debug log: plain and error lines to standard error and, once opened, a log file; debug
// lines (what happens on every tap or load) only while the debug level is on; it is off until a
// program turns it on. Safe to call from any thread. Never shown to the player.
class Log {
 public:
  static constexpr const char* debugVariable = "MAHJONG_DEBUG_LOG";

  static void debug(std::string_view message);
  static void info(std::string_view message);
  static void error(std::string_view message);
  static bool debugEnabled();
  static void setDebugEnabled(bool enabled);
  // Whether the environment asks for debug lines: MAHJONG_DEBUG_LOG set, and not to "0".
  static bool debugAskedByEnvironment();
  static void openFile(const std::filesystem::path& path);
  static void closeFile();
};

}  // namespace engine
