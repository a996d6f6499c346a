/*
 * Lends workers out from a mutex-guarded idle list; the lease's deleter brings each one back, so
 * the pool must outlive its leases.
 */
#include "Server/BackendWorkerPool.h"

#include <utility>

namespace server {

BackendWorkerPool::BackendWorkerPool(Factory make) : make_(std::move(make)) { idle_.push_back(make_()); }

BackendWorkerPool::Lease BackendWorkerPool::acquire() {
  std::unique_ptr<BackendWorker> worker;
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      worker = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  // Made outside the lock, so other calls can take or return workers meanwhile.
  if (!worker) worker = make_();
  return Lease(worker.release(), [this](BackendWorker* returned) { giveBack(returned); });
}

void BackendWorkerPool::giveBack(BackendWorker* worker) {
  std::unique_ptr<BackendWorker> owned(worker);
  const std::lock_guard lock(mutex_);
  idle_.push_back(std::move(owned));
}

}  // namespace server
