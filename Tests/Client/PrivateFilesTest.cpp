// What the game and the backend program leave on disk is for the owner only, whatever the
// umask of the shell that started them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BackendSupport/BackendProcess.h"
#include "BotProcess.h"
#include "Support/TemporaryFolder.h"

namespace clienttest {
namespace {

// Sets the usual umask 022 for the test's life and puts the old one back.
class UsualUmask {
 public:
  UsualUmask() : previous_(umask(S_IWGRP | S_IWOTH)) {}
  UsualUmask(const UsualUmask&) = delete;
  UsualUmask& operator=(const UsualUmask&) = delete;
  ~UsualUmask() { umask(previous_); }

 private:
  mode_t previous_;
};

std::string octal(std::filesystem::perms mode) {
  std::ostringstream text;
  text << std::oct << static_cast<unsigned>(mode);
  return text.str();
}

TEST(PrivateFilesTest, EveryFileTheGameAndTheBackendMakeJournalsIncludedIsTheOwnersAlone) {
  // The children inherit the usual 022, which left the log and the analytics file readable by all.
  const UsualUmask usualMask;
  const testing_support::TemporaryFolder folder;
  const std::filesystem::path dataDir = folder.path() / "client";
  servertest::BackendProcess backend(folder.path() / "backend.db");
  {
    BotProcess bot({"--data-dir", dataDir.string(), "--backend", "http://127.0.0.1:" + std::to_string(backend.port()),
                    "--boards", "0"});
    while (const auto line = bot.readLine()) {
      if (line->starts_with("bot: board ")) break;
    }
    // Killed, it leaves its journal files behind; the running backend holds its own open.
    bot.kill();
  }
  std::vector<std::string> seen;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    const std::string name = std::filesystem::relative(entry.path(), folder.path()).string();
    seen.push_back(name);
    EXPECT_EQ(octal(entry.status().permissions()), entry.is_directory() ? "700" : "600") << name;
  }
  for (const char* expected : {"backend.db-wal", "backend.db-shm", "client/mahjong.log", "client/analytics.jsonl",
                               "client/notifications.sqlite", "client/prefs.sqlite"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected << " was not made";
  }
}

}  // namespace
}  // namespace clienttest
