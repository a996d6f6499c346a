/*
 * Forks the backend with its standard output on a pipe and reads that pipe until the line
 * announcing the port appears. Port 0 on the command line lets the system choose, so this line is
 * the only source of the number. If the output ends first, for example because the program could
 * not be started, the constructor throws.
 */
#include "BackendSupport/BackendProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace servertest {
namespace {

constexpr std::string_view servingPrefix = "mahjong-backend: serving on http://127.0.0.1:";

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

BackendProcess::BackendProcess(const std::filesystem::path& database) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the backend's output");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork the backend");
  if (pid_ == 0) {
    // Dies with the test, even when the test itself crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    const std::string file = database.string();
    ::execl(MAHJONG_BACKEND_PROGRAM, MAHJONG_BACKEND_PROGRAM, "--port", "0", "--db", file.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  const std::unique_ptr<FILE, FileCloser> output(::fdopen(pipeEnds[0], "r"));
  char line[256];
  while (output && std::fgets(line, sizeof line, output.get())) {
    const std::string_view text(line);
    if (text.starts_with(servingPrefix)) {
      // std::stoi stops at the first character that is not a digit, so the line break after the
      // port does no harm.
      port_ = std::stoi(std::string(text.substr(servingPrefix.size())));
      return;
    }
  }
  // The destructor does not run when a constructor throws, so the child has to be ended and reaped
  // here.
  kill();
  throw std::runtime_error("the backend did not start serving");
}

BackendProcess::~BackendProcess() { kill(); }

void BackendProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  // Makes a second kill() do nothing; once reaped, the process number may belong to another
  // process.
  pid_ = -1;
}

}  // namespace servertest
