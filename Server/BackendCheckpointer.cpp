#include "Server/BackendCheckpointer.h"

#include <iostream>

namespace server {

BackendCheckpointer::BackendCheckpointer(const std::filesystem::path& databaseFile)
    : database_(databaseFile), thread_([this] { run(); }) {}

BackendCheckpointer::~BackendCheckpointer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackendCheckpointer::serve(SqliteDatabase& connection) {
  connection.handOffCheckpoints(logPages, [this] { request(); });
}

void BackendCheckpointer::request() {
  {
    const std::lock_guard lock(mutex_);
    due_ = true;
  }
  wake_.notify_one();
}

void BackendCheckpointer::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return due_ || stopping_; });
    if (!due_) return;
    due_ = false;
    lock.unlock();
    try {
      database_.checkpoint();
    } catch (const SqliteError& fault) {
      // A copy that failed leaves the log as it is; the next commit asks again. Busy means
      // another connection is copying it (one closing does) and is no fault.
      if (!fault.busy()) std::cerr << "mahjong-backend: checkpoint failed: " << fault.what() << '\n';
    }
    lock.lock();
  }
}

}  // namespace server
