/*
 * Exercises the SQLite-backed key-value store on a real file in a temporary folder. The fixture
 * supplies the path and opens stores on it; a test puts data there through a store, a child
 * process or direct writes, lets go of it, and then reads through a newly opened store, so the
 * answers come from disk and not from memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Engine/Device/KeyValueStore.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::KeyValueStore;
using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> open() const { return std::make_unique<KeyValueStore>(file); }

  // Declared before file, whose initialiser calls folder.path(): members are built in declaration
  // order.
  const TemporaryFolder folder;
  const fs::path file = folder.path() / "prefs.db";
};

TEST_F(KeyValueStoreTest, SavedValuesOfEveryKindSurviveReopen) {
  const std::string awkwardKey = "it's \"quoted\"; DROP TABLE entries; --";
  {
    auto store = open();
    // The smallest int, written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    store->setInt("count", -2147483647 - 1);
    store->setFloat("atv", 0.1f);
    store->setString("tag", "");
    store->setString(awkwardKey, "\xE2\x82\xBF sats");
    store->setInt("gone", 5);
    ASSERT_TRUE(store->save());
    // One key is deleted and another overwritten between the saves, so the second save has to
    // carry removals and replacements, not just new keys.
    store->deleteKey("gone");
    store->setInt("count", 42);
    ASSERT_TRUE(store->save());
  }
  const auto store = open();
  EXPECT_EQ(store->getInt("count"), 42);
  EXPECT_EQ(store->getFloat("atv"), 0.1f);
  EXPECT_TRUE(store->hasKey("tag"));
  EXPECT_EQ(store->getString("tag", "default"), "");
  EXPECT_EQ(store->getString(awkwardKey), "\xE2\x82\xBF sats");
  EXPECT_FALSE(store->hasKey("gone"));
  EXPECT_EQ(store->getInt("gone", 9), 9);
  // A key of another kind answers the caller's default.
  EXPECT_EQ(store->getInt("atv", 7), 7);
  EXPECT_EQ(store->getString("count", "none"), "none");
  EXPECT_EQ(store->getFloat("tag", 1.5f), 1.5f);
  EXPECT_FALSE(store->hasKey("COUNT"));
}

// An earlier build wrote the table with SQLite's own calls: 32-bit integers, floats widened to
// doubles, texts.
TEST_F(KeyValueStoreTest, AFileWrittenByAnEarlierBuildReadsAsBefore) {
  sqlite3* earlier = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &earlier), SQLITE_OK);
  const char* rows =
      "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
      "INSERT INTO entries VALUES ('count', -2147483648), ('atv', 0.10000000149011612), ('tag', 'sats');";
  // The result is kept and asserted only after the close, since a failing ASSERT returns at once
  // and would leave the handle open.
  const int written = sqlite3_exec(earlier, rows, nullptr, nullptr, nullptr);
  sqlite3_close(earlier);
  ASSERT_EQ(written, SQLITE_OK);

  const auto store = open();
  EXPECT_EQ(store->getInt("count"), -2147483647 - 1);
  // Exact equality holds: the stored double is 0.1f widened, and narrowing it gives the same float
  // back.
  EXPECT_EQ(store->getFloat("atv"), 0.1f);
  EXPECT_EQ(store->getString("tag"), "sats");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(KeyValueStoreTest, CrashKeepsEverythingSavedAndLosesOnlyWhatWasNot) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child dies without running a destructor, as a killed app would.
    KeyValueStore store(file);
    store.setInt("saved", 1);
    store.setString("savedText", "kept");
    const bool saved = store.save();
    store.setInt("saved", 2);
    store.setInt("unsaved", 3);
    // Also keeps the child out of the fixture's teardown, which belongs to the parent. The exit
    // status carries the result of save() across.
    _exit(saved ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const auto store = open();
  // The 2 set after the save lived only in the child's memory.
  EXPECT_EQ(store->getInt("saved"), 1);
  EXPECT_EQ(store->getString("savedText"), "kept");
  EXPECT_FALSE(store->hasKey("unsaved"));
}

TEST_F(KeyValueStoreTest, OrderlyCloseSavesPendingChanges) {
  // The temporary store dies at the end of this statement, before the next open, and its
  // destructor has to write the value because save() is not called.
  open()->setInt("pending", 4);
  EXPECT_EQ(open()->getInt("pending"), 4);
}

TEST_F(KeyValueStoreTest, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  const std::string garbage(4096, '\x5a');
  std::ofstream(file, std::ios::binary) << garbage;

  ::testing::internal::CaptureStderr();
  auto store = open();
  const std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_NE(log.find("ERROR key-value store " + file.string() + " is unreadable"), std::string::npos) << log;
  EXPECT_FALSE(store->hasKey("anything"));
  store->setInt("fresh", 1);
  EXPECT_TRUE(store->save());
  // Closes the fresh store first, so the next line reads what reached the disk.
  store.reset();
  EXPECT_EQ(open()->getInt("fresh"), 1);

  int movedAside = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
      ++movedAside;
      std::ifstream in(entry.path(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    }
  }
  EXPECT_EQ(movedAside, 1);
}

}  // namespace
