/*
 * Sets up the process around a program's body: file mode mask, data folder, log file and debug
 * switch, in that order, then turns a standard exception into exit status 1.
 */
#include "Engine/Device/LoggedProgram.h"

#include <sys/stat.h>

#include <exception>
#include <iostream>
#include <string>
#include <system_error>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

// Ties the open log to a scope: it closes when run returns, after the catch handler has written
// its line.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& path) { Log::openFile(path); }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() { Log::closeFile(); }
};

}  // namespace

int LoggedProgram::run(std::string_view program, const std::filesystem::path& logFile,
                       const std::function<int()>& body) {
  // Set before anything is made, so that SQLite's journal files and every later file follow.
  umask(S_IRWXG | S_IRWXO);
  const std::filesystem::path folder = logFile.parent_path();
  std::error_code failure;
  // A bare file name has an empty parent and needs no folder; failure then stays clear.
  if (!folder.empty()) std::filesystem::create_directories(folder, failure);
  if (failure) {
    std::cerr << program << ": cannot create the data folder " << folder << ": " << failure.message() << '\n';
    return 1;
  }
  const LogFile log(logFile);
  Log::setDebugEnabled(Log::debugAskedByEnvironment());
  try {
    return body();
  } catch (const std::exception& fault) {
    Log::error(std::string(program) + ": " + fault.what());
    std::cerr << program << ": " << fault.what() << '\n';
    return 1;
  }
}

}  // namespace engine
