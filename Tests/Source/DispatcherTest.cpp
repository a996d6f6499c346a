// The game-action dispatcher as a server reply drives it over HTTP: what an unknown action costs,
// and where replies with fields of the wrong JSON type stop.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "PlayFabHUBFixture.h"

namespace hub_test {
namespace {

// A hub with one extra action that notes the frame it starts on.
class NotingHub : public PlayFabHUB {
 public:
  NotingHub() { defineRoutine("action_note", &NotingHub::action_note); }

  engine::Routine action_note(engine::Json action) {
    notes.push_back({*getJSONstring(action, "tag"), engine::Time::frameCount()});
    co_return;
  }

  struct Note {
    std::string tag;
    std::int64_t frame;
  };
  std::vector<Note> notes;
};

class DispatcherTest : public PlayFabHUBFixture {
 protected:
  void SetUp() override { noting = &loadHubScene<NotingHub>(); }

  // Sends a silent call whose reply carries `resultJson`, with the input lock up as a request
  // puts it, and lets the answer arrive; returns the frame on which it did.
  std::int64_t replyWith(const std::string& resultJson) {
    backend.script({services::BackendClient::executePath, "probe"}, Backend::functionResult("probe", resultJson));
    lock->show(true);
    hub->executeCloudScript("probe");
    EXPECT_TRUE(runUntil([&] { return timingsAnswered(); })) << "the reply never arrived";
    return engine::Time::frameCount();
  }

  std::vector<std::string> tagsNoted() const {
    std::vector<std::string> tags;
    for (const auto& note : noting->notes) tags.push_back(note.tag);
    return tags;
  }

  NotingHub* noting = nullptr;
};

TEST_F(DispatcherTest, AnUnknownActionIsLoggedAndSkippedAfterOneFrame) {
  const CapturedLog log;
  replyWith(R"({"gameActions":[{"actionName":"note","tag":"A"},{"actionName":"Note","tag":"B"},
                               {"actionName":"note","tag":"C"}]})");
  harness.frames(3);

  ASSERT_EQ(tagsNoted(), (std::vector<std::string>{"A", "C"})) << "names match exactly, case included";
  EXPECT_EQ(noting->notes[1].frame - noting->notes[0].frame, 1);
  EXPECT_TRUE(log.contains("action_Note")) << log.text();
  EXPECT_TRUE(lock->gameObject().activeSelf()) << "only the actions lower the lock";
}

struct WrongTypeCase {
  const char* name;
  const char* reply;
  // What the reply applied before it stopped, and the actions that still ran.
  std::uint64_t gamesWon;
  std::vector<std::string> tagsNoted;
};

class DispatcherWrongTypeTest : public DispatcherTest, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(DispatcherWrongTypeTest, StopsWhereTheTypeErrorIsAndTheGameRunsOn) {
  const WrongTypeCase& given = GetParam();
  replyWith(given.reply);
  harness.advance(2);

  EXPECT_EQ(hub->gamesWon, given.gamesWon);
  EXPECT_EQ(tagsNoted(), given.tagsNoted);
  EXPECT_TRUE(lock->gameObject().activeSelf()) << "a reply that stopped leaves the lock to the next one";
  EXPECT_EQ(noting->runningRoutineCount(), 0u);

  // The next reply is handled as usual.
  replyWith(R"({"gamesWon":9,"gameActions":[{"actionName":"note","tag":"next"}]})");
  harness.frames(2);
  EXPECT_EQ(hub->gamesWon, 9u);
  EXPECT_EQ(tagsNoted().back(), "next");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DispatcherWrongTypeTest,
    ::testing::Values(
        WrongTypeCase{"BalanceAsText", R"({"SA":"100","gamesWon":4,"gameActions":[{"actionName":"note","tag":"A"}]})",
                      0, {}},
        WrongTypeCase{"ActionsAsAnObject", R"({"gamesWon":4,"gameActions":{"actionName":"note","tag":"A"}})", 4, {}},
        WrongTypeCase{"ActionWithoutAName", R"({"gamesWon":4,"gameActions":[{"tag":"unnamed"},{"actionName":"note","tag":"A"}]})",
                      4, {"A"}},
        // A number reads as its text: an action of that name, which no handler has.
        WrongTypeCase{"ActionNameAsANumber",
                      R"({"gamesWon":4,"gameActions":[{"actionName":7},{"actionName":"note","tag":"A"}]})", 4, {"A"}},
        WrongTypeCase{"ActionNameNull",
                      R"({"gamesWon":4,"gameActions":[{"actionName":null},{"actionName":"note","tag":"A"}]})", 4, {}},
        WrongTypeCase{"ActionThatIsNotAnObject",
                      R"({"gamesWon":4,"gameActions":["note",{"actionName":"note","tag":"A"}]})", 4, {}}),
    [](const ::testing::TestParamInfo<WrongTypeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hub_test
