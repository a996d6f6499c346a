// A board won against the development backend in-process, then the next board behind a
// simulated interstitial that the player closes; the backend keeps what the client reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BackendFolder.h"
#include "CapturedLog.h"
#include "Engine/Core/GameObject.h"
#include "GameWorld.h"
#include "Platform/InProcessTransport.h"
#include "Server/BackendStore.h"
#include "Server/DevBackend.h"
#include "Server/SqliteDatabase.h"
#include "Services/AdMediation.h"
#include "Services/SimulatedAdMediation.h"
#include "Services/SimulatedAdPresenter.h"
#include "Services/SimulatedAdScreen.h"
#include "Source/AdsManager.h"
#include "Source/GameWinScreen.h"
#include "Support/TemporaryFolder.h"

namespace {

using game_world::GameWorld;

// Four tiles in one row on a single layer make two pairs, so the board is quickly cleared by taps.
constexpr const char* smallLayout = R"({"name": "small", "bitcoinPairs": 1, "tiles": [
  {"x": 0, "y": 0, "layer": 0}, {"x": 2, "y": 0, "layer": 0}, {"x": 4, "y": 0, "layer": 0}, {"x": 6, "y": 0, "layer": 0}]})";
// In dollars: the backend keeps it as 0.0025 x 1,000,000 = 2500 micro-dollars.
constexpr double revenue = 0.0025;

server::DevBackend::Options backendOptions(const std::filesystem::path& folder) {
  server::DevBackend::Options options = game_world::backendDealingOn(folder, smallLayout);
  // Only the first board is a rookie's, and no board offers the piggy bank.
  options.settings.rookieBoards = 1;
  // The test reaches only its second board, far below 1000, so this popup cannot come between the
  // win and the ad.
  options.settings.greedyPigFirstBoard = 1000;
  return options;
}

// Returns the interface type, as provide is called without naming a service and takes it from the
// pointer. Equal lowest and highest revenue make the amount paid exact.
std::shared_ptr<services::AdMediation> simulatedAds() {
  services::SimulatedAdMediation::Options options;
  options.fillRate = 1;
  options.displayFailureRate = 0;
  options.lowestRevenue = revenue;
  options.highestRevenue = revenue;
  return std::make_shared<services::SimulatedAdMediation>(options,
                                                          std::make_shared<services::SimulatedAdPresenter>(false));
}

TEST(AdsEndToEndTest, TheFirstBoardThatIsNoRookiesOpensAfterAnInterstitialThePlayerCloses) {
  // Declared before the world, so the folder is removed only after the in-process backend that
  // writes to it has gone.
  testing_support::TemporaryFolder serverFolder;
  const CapturedLog log;
  GameWorld world(std::make_unique<InProcessTransport>(backendOptions(serverFolder.path())), {});
  world.harness.engine().provide(simulatedAds());
  world.loadGameScene();
  ASSERT_TRUE(world.acceptPolicy());
  engine::GameObject* info = world.scene().find("OverlayCanvas/GameInfoScreen");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(world.runUntil([&] { return info->activeSelf(); }));
  world.tap(*info->findChild("Panel/AcceptButton"));
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));
  ASSERT_TRUE(world.clearBoardByTaps());
  ASSERT_TRUE(world.runToNextGameButton());
  // The ad must be cached before the next-game button is tapped, since that tap leads to the show.
  ASSERT_TRUE(AdsManager::instance->HasInterstitialCached());
  EXPECT_TRUE(log.contains("INITIALIZE ADS"));
  EXPECT_TRUE(log.contains("ADS INITIALIZED"));
  EXPECT_TRUE(log.contains("AD LOADED: mahjong-android-interstitial-1"));

  // Kept to prove below that the backend has already dealt a new game while the ad still holds its
  // board back.
  const std::uint64_t firstBoard = world.hub().serverGameID;
  world.tap(GameWinScreen::instance->buttonRT->gameObject());
  // A fresh device is asked once whether ads may be personalised, before the first ad.
  engine::GameObject* consent = world.scene().find("OverlayCanvas/RelevantAdsPopup");
  // The popup is in the scene from the start but inactive, so finding it is not enough; the wait
  // below is for it to open.
  ASSERT_NE(consent, nullptr);
  ASSERT_TRUE(world.runUntil([&] { return consent->activeSelf(); }));
  world.tap(*consent->findChild("Card/AcceptButton"));
  const auto adScreen = [&] { return world.scene().findComponent<services::SimulatedAdScreen>(); };
  ASSERT_TRUE(world.runUntil([&] { return adScreen() != nullptr; }));
  EXPECT_NE(world.hub().serverGameID, firstBoard);
  EXPECT_FALSE(world.boardInPlay()) << "the next board waits for the ad";
  // The options above set no closing delay, so the test asks the screen instead of counting
  // seconds.
  ASSERT_TRUE(world.runUntil([&] { return adScreen()->canClose(); }));
  world.tap(*adScreen()->closeButton);
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); }));

  // A second connection to the database file the running backend writes, so the checks read what
  // was really stored.
  server::SqliteDatabase database(serverFolder.path() / "server.sqlite");
  server::BackendStore store(database);
  const std::int64_t account = store.findAccountByDevice(world.device->uniqueIdentifier()).value().id;
  // The client's report is a call of its own and may arrive after the board is in play, so the
  // store is polled.
  ASSERT_TRUE(world.runUntil([&] { return store.adRevenue(account).ads == 1; }, 5));
  EXPECT_EQ(store.adRevenue(account).microDollars, 2500);
  // The client sums in 32-bit floats; 0.0025 has no exact binary form, so comparing with the
  // double would fail.
  EXPECT_EQ(AdsManager::instance->adsTotalValue, static_cast<float>(revenue));
}

}  // namespace
