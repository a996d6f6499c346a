/*
 * Hands out an account's lock, made on its first request, and waits until it is free.
 */
#include "Server/AccountLocks.h"

namespace server {

std::unique_lock<std::mutex> AccountLocks::lock(std::int64_t accountId) {
  std::mutex* account = nullptr;
  {
    // Held only for the lookup; waiting for a busy account under it would hold up every other
    // account too.
    const std::lock_guard guard(mutex_);
    account = &locks_[accountId];
  }
  return std::unique_lock(*account);
}

}  // namespace server
