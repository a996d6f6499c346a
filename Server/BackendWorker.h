#pragma once

#include <cstdint>
#include <filesystem>

#include "Server/BackendCheckpointer.h"
#include "Server/BackendSettings.h"
#include "Server/BackendStore.h"
#include "Server/CloudScript.h"
#include "Server/LayoutLibrary.h"
#include "Server/LocalPayoutWallet.h"
#include "Server/SqliteDatabase.h"

namespace server {

// What one call at a time needs: a connection of its own to the database, the store and the
// wallet on it, and the cloud functions over them.
class BackendWorker {
 public:
  BackendWorker(const std::filesystem::path& databaseFile, const LayoutLibrary& layouts,
                const BackendSettings& settings, std::uint64_t seed, BackendCheckpointer& checkpointer);
  BackendWorker(const BackendWorker&) = delete;
  BackendWorker& operator=(const BackendWorker&) = delete;

  AccountStore& store() { return store_; }
  LocalPayoutWallet& wallet() { return wallet_; }
  CloudScript& script() { return script_; }

 private:
  SqliteDatabase database_;
  BackendStore store_;
  LocalPayoutWallet wallet_;
  CloudScript script_;
};

}  // namespace server
