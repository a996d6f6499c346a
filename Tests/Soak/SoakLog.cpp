/*
 * Diverts standard error into a buffer that drops everything, has the engine log to a file, and
 * later parses that file to count backend calls. calls() and tail() read the file from its start
 * each time and keep nothing in between. The counts rest on the exact wording of the prefixes
 * below, so a reworded log line would go uncounted without an error.
 */
#include "SoakLog.h"

#include <deque>
#include <fstream>
#include <iostream>
#include <set>
#include <string_view>

#include "Engine/Core/Log.h"

namespace soak {
namespace {

constexpr std::string_view loginSent = "backend: LoginWithAndroidDeviceID ";
constexpr std::string_view callSent = "backend: ExecuteCloudScript ";
constexpr std::string_view failurePrefix = "ERROR backend: ";
constexpr std::string_view failureMark = " failed: ";
constexpr std::string_view clientEvent = "CLIENT_EVENT";
// How a failed login names itself.
constexpr std::string_view loginFunction = "login";

// A buffer that takes every character and keeps none.
class Discard : public std::streambuf {
 protected:
  // Returning end-of-file would mean failure and put std::cerr into a bad state.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

bool takeOut(std::set<std::string, std::less<>>& names, std::string_view name) {
  const auto found = names.find(name);
  if (found == names.end()) return false;
  names.erase(found);
  return true;
}

// The message of a file line, after its time stamp.
std::string_view messageOf(std::string_view line) {
  const std::size_t space = line.find(' ');
  return space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
}

}  // namespace

SoakLog::SoakLog(std::filesystem::path file)
    : file_(std::move(file)), discard_(std::make_unique<Discard>()), standardError_(std::cerr.rdbuf(discard_.get())) {
  engine::Log::openFile(file_);
}

SoakLog::~SoakLog() {
  engine::Log::closeFile();
  // Must happen before discard_ is destroyed, or std::cerr would be left with a dangling buffer.
  std::cerr.rdbuf(standardError_);
}

SoakLog::Calls SoakLog::calls() const {
  Calls calls;
  // Holds a failed function until its next send, which takes it out: fail, send, send counts one
  // resend. Two failures before a send also count one.
  std::set<std::string, std::less<>> failedFunctions;
  std::ifstream in(file_);
  for (std::string line; std::getline(in, line);) {
    const std::string_view message = messageOf(line);
    if (message.starts_with(loginSent)) {
      ++calls.sent;
      if (takeOut(failedFunctions, loginFunction)) ++calls.resent;
    } else if (message.starts_with(callSent)) {
      ++calls.sent;
      // The rest of the line must equal the failed function's name exactly.
      if (takeOut(failedFunctions, message.substr(callSent.size()))) ++calls.resent;
    } else if (message.starts_with(failurePrefix) && message.find(failureMark) != std::string_view::npos) {
      ++calls.failed;
      const std::string_view function =
          message.substr(failurePrefix.size(), message.find(failureMark) - failurePrefix.size());
      if (!function.starts_with(clientEvent)) failedFunctions.emplace(function);
    }
  }
  return calls;
}

std::string SoakLog::tail(int lines) const {
  std::deque<std::string> last;
  std::ifstream in(file_);
  for (std::string line; std::getline(in, line);) {
    last.push_back(line);
    if (static_cast<int>(last.size()) > lines) last.pop_front();
  }
  std::string text;
  for (const std::string& line : last) text += line + '\n';
  return text;
}

}  // namespace soak
