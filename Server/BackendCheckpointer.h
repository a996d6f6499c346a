#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "Server/SqliteDatabase.h"

namespace server {

// Copies the write-ahead log into the database on a thread of its own, so that a call's commit
// never waits for the copy and its disk syncs. Commits are durable in the log before that.
class BackendCheckpointer {
 public:
  // SQLite's own default: the log is copied once it holds this many pages.
  static constexpr int logPages = 1000;

  explicit BackendCheckpointer(const std::filesystem::path& databaseFile);
  BackendCheckpointer(const BackendCheckpointer&) = delete;
  BackendCheckpointer& operator=(const BackendCheckpointer&) = delete;
  // Makes the copy that is due first; the last connection to close copies the rest.
  ~BackendCheckpointer();

  // Leaves the checkpoints of `connection` to this thread.
  void serve(SqliteDatabase& connection);

 private:
  void request();
  void run();

  SqliteDatabase database_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
