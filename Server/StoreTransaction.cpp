#include "Server/StoreTransaction.h"

namespace server {

StoreTransaction::StoreTransaction(AccountStore& store) : store_(store) { store_.beginTransaction(); }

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
