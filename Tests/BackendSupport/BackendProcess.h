#pragma once

#include <sys/types.h>

#include <filesystem>

namespace servertest {

// The mahjong-backend program running as a child process on a free port of 127.0.0.1.
class BackendProcess {
 public:
  // Starts it on the database and waits until it serves; throws std::runtime_error otherwise.
  explicit BackendProcess(const std::filesystem::path& database);
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;
  ~BackendProcess();

  int port() const { return port_; }
  // SIGKILL, wherever the program is: no handler, no clean-up of its own.
  void kill();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace servertest
