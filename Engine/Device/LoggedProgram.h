#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

// The frame of a program's main: every file and folder the program makes is its owner's alone,
// the debug log goes to a file while the body runs, and what the body throws ends the program
// with a line on standard error and in the log. Debug lines are written when the environment
// asks for them (Log::debugVariable).
class LoggedProgram {
 public:
  // Sets the process's file mode mask to 077, creates the log file's folder, runs body and answers
  // its exit status; 1 when the folder cannot be made or the body throws. Messages start with
  // "<program>: ".
  static int run(std::string_view program, const std::filesystem::path& logFile, const std::function<int()>& body);
};

}  // namespace engine
