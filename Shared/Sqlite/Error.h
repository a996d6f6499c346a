#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace sqlite {

// A failed SQLite call with SQLite's result code; `busy` tells a locked database (worth
// retrying) from other faults.
class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

  int code() const { return code_; }
  // The result code without its extended detail (SQLITE_BUSY for SQLITE_BUSY_SNAPSHOT).
  int primaryCode() const { return code_ & 0xff; }
  bool busy() const { return primaryCode() == SQLITE_BUSY || primaryCode() == SQLITE_LOCKED; }

 private:
  int code_;
};

}  // namespace sqlite
