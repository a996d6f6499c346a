#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace server {

// A failed SQLite call; `busy` tells a locked database (worth retrying) from other faults.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

  int code() const { return code_; }
  bool busy() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  }

 private:
  int code_;
};

}  // namespace server
