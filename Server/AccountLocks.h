#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace server {

// One lock per account, so that one account's calls run one after another while other
// accounts' calls run beside them.
class AccountLocks {
 public:
  std::unique_lock<std::mutex> lock(std::int64_t accountId);

 private:
  std::mutex mutex_;
  // A map's nodes stay where they are, so a lock handed out outlives later insertions.
  std::map<std::int64_t, std::mutex> locks_;
};

}  // namespace server
