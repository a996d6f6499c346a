#include "Server/StoreTransaction.h"

namespace server {

StoreTransaction::StoreTransaction(AccountStore& store, Access access) : store_(store) {
  if (access == Access::read) {
    store_.beginReadTransaction();
  } else {
    store_.beginTransaction();
  }
}

StoreTransaction::~StoreTransaction() {
  if (!open_) return;
  try {
    store_.rollbackTransaction();
  } catch (...) {
    // The database has already rolled back when the failing statement aborted the transaction.
  }
}

void StoreTransaction::commit() {
  store_.commitTransaction();
  open_ = false;
}

}  // namespace server
