#pragma once

#include "Server/SqliteDatabase.h"

namespace server {

// BEGIN IMMEDIATE on construction; rolled back on destruction unless committed, so a call
// that fails half-way changes nothing.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& database);
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  ~SqliteTransaction();

  void commit();

 private:
  SqliteDatabase& database_;
  bool open_ = true;
};

}  // namespace server
