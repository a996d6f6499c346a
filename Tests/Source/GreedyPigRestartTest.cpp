// The piggy-bank offer across a restart, against the development backend in-process: a taken
// offer still triples the board's satoshis, and one never answered is offered again. Each
// restart is a second game world on the same device folder and the same server database.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BackendFolder.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "GameWorld.h"
#include "Platform/InProcessTransport.h"
#include "Server/BackendStore.h"
#include "Server/BoardReplay.h"
#include "Server/SqliteDatabase.h"
#include "Services/SimulatedAdMediation.h"
#include "Source/AdsManager.h"
#include "Source/GameWinScreen.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Support/TemporaryFolder.h"

namespace {

using game_world::GameWorld;

// Eight tiles make four pairs, so a board with one pair matched still has three left to resume and
// clear.
constexpr const char* smallLayout = R"({"name": "small", "bitcoinPairs": 2, "tiles": [
  {"x": 0, "y": 0, "layer": 0}, {"x": 2, "y": 0, "layer": 0}, {"x": 4, "y": 0, "layer": 0}, {"x": 6, "y": 0, "layer": 0},
  {"x": 0, "y": 2, "layer": 0}, {"x": 2, "y": 2, "layer": 0}, {"x": 4, "y": 2, "layer": 0}, {"x": 6, "y": 2, "layer": 0}]})";

// The in-process backend, with the win reports kept for the test to read.
class WatchedBackend : public services::BackendTransport {
 public:
  // The list is shared with the fixture, so it outlives the transport and gathers the reports of
  // both worlds of a test.
  WatchedBackend(server::DevBackend::Options options, std::shared_ptr<std::vector<engine::Json>> winReports)
      : inner_(std::move(options)), winReports_(std::move(winReports)) {}

  // Parses the body before it is moved on to the inner transport. A request without a function
  // name, such as the login, falls back to "" and is not kept. The report is filed before the
  // backend answers, so it shows what the game asked for, not what was granted.
  void post(std::string path, std::string authorization, std::string body, Completion completion) override {
    const engine::Json request = engine::Json::parse(body);
    if (request.value("FunctionName", "") == "endGame") winReports_->push_back(request["FunctionParameter"]);
    inner_.post(std::move(path), std::move(authorization), std::move(body), std::move(completion));
  }

 private:
  InProcessTransport inner_;
  std::shared_ptr<std::vector<engine::Json>> winReports_;
};

// Holds what survives a restart: the server's folder, the device's folder and the win reports. The
// worlds are locals of the tests, and the first must be gone before the second starts, because the
// helpers reach the game through static instances.
class GreedyPigRestartTest : public ::testing::Test {
 protected:
  // The game started (again) on the device, with ads that fill and close by themselves, their
  // reward granted.
  std::unique_ptr<GameWorld> startGame() {
    server::DevBackend::Options options = game_world::backendDealingOn(serverFolder.path(), smallLayout);
    // The first board comes at start-up, before any ad is ready; the second brings the offer.
    options.settings.greedyPigFirstBoard = 2;
    // Without the device folder the world would use one of its own, and the restart would look
    // like a new player's device.
    auto world = std::make_unique<GameWorld>(std::make_unique<WatchedBackend>(options, winReports),
                                             GameWorld::Options{.deviceFolder = device.path()});
    services::SimulatedAdMediation::Options ads;
    // A fill rate of 1 and a display failure rate of 0 take chance out of the ads; the one-second
    // ad fits well within the five game seconds takeTheOffer waits.
    ads.fillRate = 1;
    ads.rewardedSeconds = 1;
    ads.displayFailureRate = 0;
    // Provided ahead of loadGameScene, so the mediation is in place when the scene's code first
    // runs.
    world->harness.engine().provide<services::AdMediation>(std::make_shared<services::SimulatedAdMediation>(ads, nullptr));
    world->loadGameScene();
    return world;
  }

  // The first start of a new player, up to the offer of the second board.
  std::unique_ptr<GameWorld> startUpToTheOffer() {
    // Uses EXPECT throughout, as a fatal assertion cannot stand in a function that returns a
    // value. A failure here therefore doesn't stop the test, which is why callers assert offerUp()
    // again.
    std::unique_ptr<GameWorld> world = startGame();
    EXPECT_TRUE(world->acceptPolicy());
    engine::GameObject* info = world->scene().find("OverlayCanvas/GameInfoScreen");
    EXPECT_TRUE(world->runUntil([&] { return info->activeSelf(); }));
    world->tap(*info->findChild("Panel/AcceptButton"));
    // Waits for a cached rewarded ad as well as for the board, since the second board is started
    // right after and its offer depends on one.
    EXPECT_TRUE(world->runUntil([&] { return world->boardInPlay() && AdsManager::instance->HasRewardedCached(); }));
    world->hub().beginNewGame();
    EXPECT_TRUE(world->runUntil([&] { return offerUp(); }, 10)) << "the second board brought no offer";
    return world;
  }

  // Looked up anew on each call, so it follows whichever world is running and must not be used
  // between two.
  static UIScreenGreedyPig& offer() { return *PlayFabHUB::instance->uiScreenGreedyPig; }
  static bool offerUp() { return offer().gameObject().activeSelf(); }

  // A fatal failure leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // too. The tripling is checked after the granted panel is dismissed.
  static void takeTheOffer(GameWorld& world) {
    world.tap(*offer().rewardOfferPanel->findChild("AcceptButton"));
    ASSERT_TRUE(world.runUntil([] { return offer().rewardGrantedPanel->activeSelf(); }, 5));
    world.tap(*offer().rewardGrantedPanel->findChild("DismissButton"));
    ASSERT_TRUE(world.board().greedyPigMode);
  }

  // Clears the board and checks that the win report asked for three times and got it.
  void winTripled(GameWorld& world) {
    // The board's worth is read before play, while this game is still the account's latest board.
    // If the tiles hold 20 satoshis, the ledger must show 60 and the win screen "60 sats".
    const std::int64_t gameId = static_cast<std::int64_t>(world.hub().serverGameID);
    const int boardSatoshis = satoshisOfBoard(gameId);
    ASSERT_GT(boardSatoshis, 0);
    ASSERT_TRUE(world.clearBoardByTaps()) << "play got stuck";
    ASSERT_TRUE(world.runUntil([] { return GameWinScreen::instance->satoshiRewardText->gameObject().activeInHierarchy(); }));
    ASSERT_FALSE(winReports->empty());
    // The default of false makes a report that lacks the flag fail as well.
    EXPECT_EQ(winReports->back().value("gpm", false), true) << winReports->back().dump();
    EXPECT_EQ(creditedFor(gameId), 3 * boardSatoshis);
    EXPECT_EQ(GameWinScreen::instance->satoshiRewardText->text, std::to_string(3 * boardSatoshis) + " sats");
  }

  // Reads the server's database file through a connection of its own. With no board it returns 0,
  // which the caller's ASSERT_GT turns into a stop.
  int satoshisOfBoard(std::int64_t gameId) {
    server::SqliteDatabase database(serverFolder.path() / "server.sqlite");
    server::BackendStore store(database);
    const auto board = store.latestBoard(accountId(store));
    EXPECT_TRUE(board && board->gameId == gameId);
    return board ? server::boardSatoshis(board->tiles) : 0;
  }

  // Adds up all matching entries instead of taking the first, so a win credited twice would give
  // six times the board and fail.
  std::int64_t creditedFor(std::int64_t gameId) {
    server::SqliteDatabase database(serverFolder.path() / "server.sqlite");
    server::BackendStore store(database);
    std::int64_t credited = 0;
    for (const auto& entry : store.ledger(accountId(store))) {
      if (entry.function == "endGame" && entry.gameId == gameId) credited += entry.amount;
    }
    return credited;
  }

  // Needs deviceId, which each test copies from its first world before that world goes. An unknown
  // device gives 0.
  std::int64_t accountId(server::BackendStore& store) const {
    const auto account = store.findAccountByDevice(deviceId);
    return account ? account->id : 0;
  }

  testing_support::TemporaryFolder serverFolder;
  testing_support::TemporaryFolder device;
  std::shared_ptr<std::vector<engine::Json>> winReports = std::make_shared<std::vector<engine::Json>>();
  std::string deviceId;
};

TEST_F(GreedyPigRestartTest, ATakenOfferStillTriplesTheBoardAfterARestartMidBoard) {
  std::uint64_t gameId = 0;
  {
    std::unique_ptr<GameWorld> first = startUpToTheOffer();
    ASSERT_TRUE(offerUp());
    ASSERT_NO_FATAL_FAILURE(takeTheOffer(*first));
    ASSERT_TRUE(first->runUntil([&] { return first->boardInPlay(); }, 5));
    const auto pair = first->freePair();
    ASSERT_TRUE(pair);
    first->tap(pair->first->gameObject());
    first->tap(pair->second->gameObject());
    // Waits until the match has reached the recorded pairs; a restart before that would not test a
    // board in mid-play.
    ASSERT_TRUE(first->runUntil([] { return PlayerSettings::instance->getGamePairs().find(',') != std::string::npos; }, 5));
    gameId = first->hub().serverGameID;
    deviceId = first->device->uniqueIdentifier();
  }
  std::unique_ptr<GameWorld> again = startGame();
  ASSERT_TRUE(again->runUntil([&] { return again->boardInPlay(); })) << "the board did not resume";
  EXPECT_EQ(again->hub().serverGameID, gameId);
  EXPECT_TRUE(again->board().greedyPigMode);
  // Gives a late offer five game seconds to appear; checked at once, the expectation could pass
  // too early.
  again->harness.advance(5);
  EXPECT_FALSE(offerUp()) << "a taken offer is not offered again";
  ASSERT_NO_FATAL_FAILURE(winTripled(*again));
}

TEST_F(GreedyPigRestartTest, AnOfferNeverAnsweredIsOfferedAgainWhenItsBoardResumes) {
  std::uint64_t gameId = 0;
  {
    std::unique_ptr<GameWorld> first = startUpToTheOffer();
    ASSERT_TRUE(offerUp());
    gameId = first->hub().serverGameID;
    deviceId = first->device->uniqueIdentifier();
  }
  std::unique_ptr<GameWorld> again = startGame();
  ASSERT_TRUE(again->runUntil([] { return offerUp(); })) << "the resumed board never offered again";
  EXPECT_EQ(again->hub().serverGameID, gameId);
  // The offer has to wait until the resumed game has been handed over to play, even though it was
  // already due when the board loaded.
  EXPECT_TRUE(again->hub().handedOverToPlay) << "not over the loading screen";
  ASSERT_NO_FATAL_FAILURE(takeTheOffer(*again));
  ASSERT_NO_FATAL_FAILURE(winTripled(*again));
}

// Declining must last like accepting does, but without the tripling: after the restart the board
// resumes, ten game seconds bring no offer and the mode stays off.
TEST_F(GreedyPigRestartTest, ADeclinedOfferIsNotOfferedAgainAfterARestart) {
  {
    std::unique_ptr<GameWorld> first = startUpToTheOffer();
    first->tap(*offer().rewardOfferPanel->findChild("DenyButton"));
    ASSERT_TRUE(first->runUntil([&] { return first->boardInPlay(); }, 5));
    deviceId = first->device->uniqueIdentifier();
  }
  std::unique_ptr<GameWorld> again = startGame();
  ASSERT_TRUE(again->runUntil([&] { return again->boardInPlay(); }));
  again->harness.advance(10);
  EXPECT_FALSE(offerUp());
  EXPECT_FALSE(again->board().greedyPigMode);
}

}  // namespace
