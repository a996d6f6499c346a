#pragma once

#include "Server/AccountStore.h"

namespace server {

// Begins on construction; rolled back on destruction unless committed, so a call that fails
// half-way changes nothing.
class StoreTransaction {
 public:
  enum class Access { read, write };

  explicit StoreTransaction(AccountStore& store, Access access = Access::write);
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  ~StoreTransaction();

  void commit();

 private:
  AccountStore& store_;
  bool open_ = true;
};

}  // namespace server
