#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clienttest {

// The mahjong-bot program running as a child process; its standard output is read line by line.
class BotProcess {
 public:
  // Starts it with the arguments; throws std::runtime_error when it cannot be started. Its debug
  // log goes to the data folder only.
  explicit BotProcess(const std::vector<std::string>& arguments);
  BotProcess(const BotProcess&) = delete;
  BotProcess& operator=(const BotProcess&) = delete;
  ~BotProcess();

  // The next line without its end, or none once the program has closed its output.
  std::optional<std::string> readLine();
  // SIGKILL, wherever the program is, and the wait for its end.
  void kill();
  // Waits for the program to end by itself; its exit status, or -1 when a signal ended it.
  int wait();

 private:
  struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
  };

  pid_t pid_ = -1;
  std::unique_ptr<FILE, FileCloser> output_;
};

}  // namespace clienttest
