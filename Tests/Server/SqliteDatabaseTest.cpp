// The connection layer under the store: cached statements and read transactions.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Server/BackendCheckpointer.h"
#include "Server/SqliteDatabase.h"
#include "Server/WriteInReadTransaction.h"
#include "Support/TemporaryFolder.h"

namespace {

using server::SqliteDatabase;

// Each test gets a fresh database file with two connections open on it, so one can commit while
// the other reads. The table is made through the first connection and is visible to the second
// because they share the file.
class SqliteDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { first.execute("CREATE TABLE counters (id INTEGER PRIMARY KEY, value INTEGER NOT NULL)"); }

  static std::int64_t count(SqliteDatabase& database) {
    auto statement = database.prepare("SELECT COUNT(*) FROM counters");
    statement.step();
    return statement.columnInt(0);
  }

  // Declared before the connections, so the folder exists when they open the file and goes away
  // only after both have closed it.
  testing_support::TemporaryFolder folder;
  std::filesystem::path file = folder.path() / "test.db";
  SqliteDatabase first{file};
  SqliteDatabase second{file};
};

TEST_F(SqliteDatabaseTest, AStatementRunAgainSeesWhatAnotherConnectionCommittedMeanwhile) {
  EXPECT_EQ(count(first), 0);
  second.prepare("INSERT INTO counters (value) VALUES (1)").run();
  EXPECT_EQ(count(first), 1);

  // A statement left on its row must not keep the connection's old snapshot once given back.
  {
    auto open = first.prepare("SELECT value FROM counters");
    ASSERT_TRUE(open.step());
  }
  second.prepare("INSERT INTO counters (value) VALUES (2)").run();
  EXPECT_EQ(count(first), 2);
}

TEST_F(SqliteDatabaseTest, AStatementGivenBackKeepsNoBinding) {
  first.prepare("INSERT INTO counters (id, value) VALUES (?1, ?2)").bind(1, std::int64_t{1}).bind(2, std::int64_t{5}).run();
  // The same SQL text as the line above, so the cache can hand back the statement that just ran
  // with 5 bound to ?2.
  auto unbound = first.prepare("INSERT INTO counters (id, value) VALUES (?1, ?2)");
  unbound.bind(1, std::int64_t{2});
  // The value left unbound is NULL, which the column refuses, not the 5 of the run before.
  EXPECT_THROW(unbound.run(), std::runtime_error);
}

TEST_F(SqliteDatabaseTest, AWriteInAReadTransactionIsRefusedBeforeItChangesAnything) {
  first.prepare("INSERT INTO counters (id, value) VALUES (1, 1)").run();
  for (const std::string sql : {"INSERT INTO counters (value) VALUES (9)", "UPDATE counters SET value = 9",
                                "DELETE FROM counters"}) {
    // The count runs first, so the read transaction is already in use when the write is asked for.
    // The rollback ends it before the next round starts another.
    first.beginRead();
    EXPECT_EQ(count(first), 1);
    // The refusal comes from preparing the statement: it is never stepped, so there is no change
    // to undo.
    EXPECT_THROW(first.prepare(sql), server::WriteInReadTransaction) << sql;
    first.rollback();
  }
  {
    // Read through the other connection, which sees only what was committed: the row still holds 1
    // and no row was added or deleted.
    auto value = second.prepare("SELECT value FROM counters WHERE id = 1");
    ASSERT_TRUE(value.step());
    EXPECT_EQ(value.columnInt(0), 1);
  }
  EXPECT_EQ(count(second), 1);

  // The same insert goes through in a write transaction, so the refusal does not outlast the read
  // transactions.
  first.beginWrite();
  first.prepare("INSERT INTO counters (value) VALUES (9)").run();
  first.commit();
  EXPECT_EQ(count(second), 2);
}

TEST_F(SqliteDatabaseTest, AReadTransactionSeesItsSnapshotWhileAnotherConnectionWrites) {
  first.beginRead();
  // This read fixes the snapshot before the other connection writes. The count after that commit
  // therefore stays 0 until the transaction ends, and only then becomes 1.
  EXPECT_EQ(count(first), 0);
  second.beginWrite();
  second.prepare("INSERT INTO counters (value) VALUES (1)").run();
  second.commit();
  EXPECT_EQ(count(first), 0);
  first.commit();
  EXPECT_EQ(count(first), 1);
}

// More than SQLite's own threshold of 1000 pages, at which a connection would copy the log itself.
constexpr std::size_t largeRowBytes = 5 << 20;

TEST_F(SqliteDatabaseTest, ACommitLeavesCopyingTheLogToWhoeverTookTheCheckpointsOver) {
  int due = 0;
  // The callback only counts, so nothing copies the log into the database file until the test asks
  // for it.
  first.handOffCheckpoints(server::BackendCheckpointer::logPages, [&due] { ++due; });
  const auto before = std::filesystem::file_size(file);
  first.execute("CREATE TABLE notes (text TEXT NOT NULL)");
  first.prepare("INSERT INTO notes (text) VALUES (?1)").bind(1, std::string(largeRowBytes, 'n')).run();
  EXPECT_EQ(due, 1);
  // The row alone is 5 << 20 = 5242880 bytes, so a file that grew by less cannot hold it yet: it
  // is still in the log.
  EXPECT_LT(std::filesystem::file_size(file), before + largeRowBytes);

  first.checkpoint();
  EXPECT_GT(std::filesystem::file_size(file), before + largeRowBytes);
}

TEST_F(SqliteDatabaseTest, TheCheckpointerCopiesTheLogThatBecameDueBeforeItStops) {
  const auto before = std::filesystem::file_size(file);
  {
    // Declared before the connection it serves, so the connection closes first and the
    // checkpointer stops last. The fixture's two connections stay open, so this close is not the
    // last one, at which SQLite would copy the log by itself.
    server::BackendCheckpointer checkpointer(file);
    SqliteDatabase connection(file);
    checkpointer.serve(connection);
    connection.execute("CREATE TABLE notes (text TEXT NOT NULL)");
    connection.prepare("INSERT INTO notes (text) VALUES (?1)").bind(1, std::string(largeRowBytes, 'n')).run();
  }
  EXPECT_GT(std::filesystem::file_size(file), before + largeRowBytes);
}

}  // namespace
