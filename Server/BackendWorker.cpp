/*
 * Builds one worker from the bottom up: members are initialised in declaration order, so the
 * database exists before the store, wallet and script built over it.
 */
#include "Server/BackendWorker.h"

namespace server {

BackendWorker::BackendWorker(const std::filesystem::path& databaseFile, const LayoutLibrary& layouts,
                             const BackendSettings& settings, std::uint64_t seed,
                             BackendCheckpointer& checkpointer)
    : database_(databaseFile),
      store_(database_),
      wallet_(database_),
      script_(store_, layouts, settings, wallet_, seed) {
  checkpointer.serve(database_);
}

}  // namespace server
