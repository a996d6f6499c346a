// A start-up request that fails, or whose reply lacks the game action the start-up waits for,
// offers Retry instead of leaving the loading screen up for good.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BoardDescription.h"
#include "GameWorld.h"
#include "Source/Bootstrap.h"
#include "Source/UI/UIServerMessage.h"

namespace {

using game_world::GameWorld;
using game_world::HeldBackend;
using board_test::twoTileBoardText;

// The first stall case sends this same reply with an empty gameActions list, so the get_config
// action is the only difference between a reply that starts the game and one that stalls it.
constexpr const char* goodConfig = R"({"gameActions":[{"actionName":"get_config"}]})";

struct StallCase {
  const char* name;
  const char* functionName;
  // The reply that stalls the start-up; none for a failed call.
  std::optional<std::string> reply;
};

// Each case stalls one request of the start-up once, then checks that Retry repeats that request
// and that the start-up runs on from there to its end.
class StartUpRecoveryTest : public ::testing::TestWithParam<StallCase> {
 protected:
  StartUpRecoveryTest() : world(backend.transport(), {}) {}

  // Answers the request as it should be answered, or as the case stalls it the first time.
  void answer(const std::string& functionName, bool stall) {
    // The backend holds a request until the test answers it, so the request has to be there first.
    // A failed assertion here leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(world.runUntil([&] { return backend.waiting(functionName); })) << functionName << " not asked";
    const std::string good = functionName == "getConfig" ? goodConfig : game_world::newGameReply(twoTileBoardText(4));
    if (!stall) {
      backend.answer(functionName, good);
    } else if (GetParam().reply) {
      backend.answer(functionName, *GetParam().reply);
    } else {
      backend.fail(functionName, 500,
                   R"({"code":500,"status":"InternalServerError","error":"InternalServerError","errorCode":1110,)"
                   R"("errorMessage":"down"})");
    }
  }

  bool popupShown() const { return UIServerMessage::instance && UIServerMessage::instance->isShowing(); }
  bool loadingScreenShown() const { return world.scene().findComponent<Bootstrap>()->loadingScreen->activeSelf(); }

  HeldBackend backend;
  // Built from the backend's transport, so it has to stay declared after the backend.
  GameWorld world;
};

TEST_P(StartUpRecoveryTest, TheFailurePopupOffersRetryWhichFinishesTheStartUp) {
  const std::string stalled = GetParam().functionName;
  world.loadGameScene();
  // The login is waited for under an empty function name and answered by a call of its own.
  ASSERT_TRUE(world.runUntil([&] { return backend.waiting(""); }));
  backend.answerLogin();
  // The configuration is asked for in every case, but it stalls only where the case names it;
  // otherwise the good reply leads on to the status request.
  ASSERT_NO_FATAL_FAILURE(answer("getConfig", stalled == "getConfig"));
  if (stalled == "refreshGameStatus") {
    ASSERT_NO_FATAL_FAILURE(answer("refreshGameStatus", true));
  }

  ASSERT_TRUE(world.runUntil([&] { return popupShown(); }, 5)) << "the start-up stalled without a popup";
  EXPECT_EQ(UIServerMessage::instance->titleText->text, "Oops!");
  EXPECT_EQ(UIServerMessage::instance->acceptText->text, "Retry");
  world.harness.advance(3);
  EXPECT_TRUE(loadingScreenShown()) << "the start-up waits for the player";
  // The stalled request was already answered, so a waiting one here would mean the game had asked
  // again by itself.
  EXPECT_FALSE(backend.waiting(stalled)) << "nothing is asked again before Retry";

  UIServerMessage::instance->accept();
  // This waits for the request to be asked a second time, which proves that accepting the popup
  // sent it.
  ASSERT_NO_FATAL_FAILURE(answer(stalled, false));
  // A stalled configuration kept the status from being answered earlier, so it is answered now. In
  // the other cases the status was itself the retried request.
  if (stalled == "getConfig") {
    ASSERT_NO_FATAL_FAILURE(answer("refreshGameStatus", false));
  }
  ASSERT_TRUE(world.runUntil([&] { return !loadingScreenShown(); }, 10)) << "the start-up did not hand over";
  EXPECT_TRUE(world.hub().hasGameConfig);
  EXPECT_TRUE(world.hub().hasGameStatus);
  EXPECT_FALSE(popupShown());
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, StartUpRecoveryTest,
    ::testing::Values(StallCase{"ConfigurationWithoutGetConfig", "getConfig", R"({"gameActions":[]})"},
                      StallCase{"GameStatusRequestFails", "refreshGameStatus", std::nullopt},
                      StallCase{"GameStatusWithoutABoard", "refreshGameStatus",
                                R"({"SA":3})"}),
    [](const ::testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

}  // namespace
