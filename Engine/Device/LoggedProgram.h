#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

// The frame of a program's main: the debug log goes to a file while the body runs, and what the
// body throws ends the program with a line on standard error and in the log.
class LoggedProgram {
 public:
  // Creates the log file's folder, runs body and answers its exit status; 1 when the folder cannot
  // be made or the body throws. Messages start with "<program>: ".
  static int run(std::string_view program, const std::filesystem::path& logFile, const std::function<int()>& body);
};

}  // namespace engine
