#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Server/BackendWorker.h"

namespace server {

// Workers for calls served at the same time: a call takes an idle one, or a new one when all
// are busy, and gives it back when done. So there are as many connections as calls ever ran
// at once.
class BackendWorkerPool {
 public:
  using Factory = std::function<std::unique_ptr<BackendWorker>()>;
  // Gives the worker back to the pool when it goes out of scope.
  using Lease = std::unique_ptr<BackendWorker, std::function<void(BackendWorker*)>>;

  // Makes the first worker at once, so a database that cannot be opened fails here.
  explicit BackendWorkerPool(Factory make);

  Lease acquire();

 private:
  void giveBack(BackendWorker* worker);

  Factory make_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<BackendWorker>> idle_;
};

}  // namespace server
