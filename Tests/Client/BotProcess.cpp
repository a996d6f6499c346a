/*
 * Forks and execs the bot with its standard output on a pipe, which the parent reads character by
 * character into lines. pid_ is the shared state: it is positive while a child is still to be
 * reaped and wait() sets it to -1, so a repeated kill(), wait() or the destructor does nothing
 * more.
 */
#include "BotProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace clienttest {

BotProcess::BotProcess(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the bot's output");
  std::vector<char*> argv{const_cast<char*>(MAHJONG_BOT_PROGRAM)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork the bot");
  if (pid_ == 0) {
    // Dies with the test, even when the test itself crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    if (const int silent = ::open("/dev/null", O_WRONLY); silent >= 0) {
      ::dup2(silent, STDERR_FILENO);
      ::close(silent);
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ::execv(MAHJONG_BOT_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  output_.reset(::fdopen(pipeEnds[0], "r"));
}

BotProcess::~BotProcess() { kill(); }

std::optional<std::string> BotProcess::readLine() {
  std::string line;
  for (int c = 0; output_ && (c = std::fgetc(output_.get())) != EOF;) {
    if (c == '\n') return line;
    line += static_cast<char>(c);
  }
  // A last line without a newline, such as one cut short by a kill, is still returned; only an
  // empty rest counts as the end.
  if (line.empty()) return std::nullopt;
  return line;
}

void BotProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  wait();
}

int BotProcess::wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace clienttest
