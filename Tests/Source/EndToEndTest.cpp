// Whole games through the player's taps, against the development backend in-process and over
// HTTP on 127.0.0.1; the server's own SQLite file is the judge of every balance on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BackendFolder.h"
#include "Engine/Core/GameObject.h"
#include "GameSupport/ScriptedAdMediation.h"
#include "Server/BackendHttpServer.h"
#include "Server/BackendStore.h"
#include "Server/DevBackend.h"
#include "Server/LocalPayoutWallet.h"
#include "Server/SqliteDatabase.h"
#include "Services/AdMediation.h"
#include "Services/BackendTransport.h"
#include "Services/HttpTransport.h"
#include "Platform/InProcessTransport.h"
#include "Shared/FreeTileRule.h"
#include "Shared/TileGrid.h"
#include "Source/AdsManager.h"
#include "Source/GameWinScreen.h"
#include "Source/PlayerSettings.h"
#include "Source/ReviewController.h"
#include "Source/UI/BurgerButton.h"
#include "Source/UI/BurgerMenu.h"
#include "Source/UI/SlidingUI.h"
#include "Source/UI/UIPrizeWheel.h"
#include "Source/UI/UIPrizeWheelIcon.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UIWithdrawScreen.h"
#include "GameWorld.h"
#include "Support/TemporaryFolder.h"

namespace {

using game_world::GameWorld;

// Ten tiles, two of them lying on the others, so that a board takes moments to clear and a
// covered tile can be reported. Both shapes the backend deals on are this one.
constexpr const char* smallLayout = R"({"name": "small", "bitcoinPairs": 1, "tiles": [
  {"x": 0, "y": 0, "layer": 0}, {"x": 2, "y": 0, "layer": 0}, {"x": 4, "y": 0, "layer": 0}, {"x": 6, "y": 0, "layer": 0},
  {"x": 0, "y": 2, "layer": 0}, {"x": 2, "y": 2, "layer": 0}, {"x": 4, "y": 2, "layer": 0}, {"x": 6, "y": 2, "layer": 0},
  {"x": 2, "y": 1, "layer": 1}, {"x": 4, "y": 1, "layer": 1}]})";

// Each test builds its backend from these options, in-process or over HTTP, so both kinds of run
// share the ten-tile layout and the seed.
server::DevBackend::Options backendOptions(const std::filesystem::path& folder) {
  server::DevBackend::Options options = game_world::backendDealingOn(folder, smallLayout);
  options.seed = 7;
  return options;
}

// The development backend served over HTTP on 127.0.0.1.
class BackendOverHttp {
 public:
  // http_ is built from backend_, so backend_ has to stay declared first. Destruction runs the
  // other way round, and the HTTP server goes while the backend it serves still exists.
  explicit BackendOverHttp(const std::filesystem::path& folder) : backend_(backendOptions(folder)), http_(backend_) {
    // Port 0 lets the system pick a free port, so the real number is known only after the start;
    // transport() reads it from http_.port(). The throw means that a constructed object always has
    // a started server.
    if (!http_.start(0)) throw std::runtime_error("the backend's HTTP server did not start");
  }

  // A transport of the game's own that reaches it.
  std::unique_ptr<services::BackendTransport> transport() const {
    return std::make_unique<services::HttpTransport>(
        services::HttpTransport::Options{"http://127.0.0.1:" + std::to_string(http_.port())});
  }

 private:
  server::DevBackend backend_;
  server::BackendHttpServer http_;
};

// The backend's records, read from its own database file.
class ServerRecords {
 public:
  // Construct this after startPlaying: until the device has an account, account() throws, and
  // ledger() and creditedFor() with it. store_ works on database_, so the two members must keep
  // their order.
  ServerRecords(const std::filesystem::path& databaseFile, std::string deviceId)
      : database_(databaseFile), store_(database_), deviceId_(std::move(deviceId)) {}

  // Looks the account up again on every call and returns a copy. A test can therefore keep one
  // result as the state before a step and compare it with a later call.
  server::Account account() {
    const auto found = store_.findAccountByDevice(deviceId_);
    if (!found) throw std::runtime_error("the server has no account for this device");
    return *found;
  }
  std::vector<server::LedgerEntry> ledger() { return store_.ledger(account().id); }
  // Adds up every endGame entry of one game, since a win may be booked in more than one. Entries
  // of 30 and 5 for the same game give 35; a game without entries gives 0, which winBoard treats
  // as a failure.
  std::int64_t creditedFor(std::int64_t gameId) {
    std::int64_t credited = 0;
    for (const auto& entry : ledger()) {
      if (entry.function == "endGame" && entry.gameId == gameId) credited += entry.amount;
    }
    return credited;
  }

 private:
  server::SqliteDatabase database_;
  server::BackendStore store_;
  std::string deviceId_;
};

// face decides which tiles make a pair, while index is the number by which a progress names the
// tile. Several tiles share a face, but tileOfIndex counts on an index being found on one tile
// only.
struct BoardTileView {
  rules::TilePosition position;
  int face = 0;
  int index = 0;
};

// Copies the board into plain values, so the search and the tampering below never touch the game's
// own tiles. A tile's place in the vector need not equal its index; use tileOfIndex to get from an
// index to its tile.
std::vector<BoardTileView> tilesOnBoard(const MahjongBoard& board) {
  std::vector<BoardTileView> tiles;
  for (const auto& mt : board.tileList) tiles.push_back({{mt->layer, mt->x, mt->y}, mt->tileID, mt->serverTileIndex});
  return tiles;
}

// A pair progress that clears the tiles under the free-tile rule, found by trying every order.
bool findClearingOrder(const std::vector<BoardTileView>& tiles, std::vector<bool>& present, std::vector<int>& order) {
  // The grid is rebuilt at each depth from the tiles still present, so only the flags and the
  // order have to be undone when a choice fails.
  rules::TileGrid grid;
  bool anyLeft = false;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (present[i]) {
      grid.place(tiles[i].position, static_cast<int>(i));
      anyLeft = true;
    }
  }
  // An empty board ends the search. order then holds the whole solution, two indices per pair, and
  // every flag in present is false.
  if (!anyLeft) return true;
  for (std::size_t a = 0; a < tiles.size(); ++a) {
    if (!present[a] || !rules::isTileFree(grid, tiles[a].position)) continue;
    // Starting at a + 1 tries each pair once. Both tiles are tested on the same grid, with neither
    // removed yet, so a tile that only its partner blocks does not count as free.
    for (std::size_t b = a + 1; b < tiles.size(); ++b) {
      if (!present[b] || tiles[b].face != tiles[a].face || !rules::isTileFree(grid, tiles[b].position)) continue;
      present[a] = present[b] = false;
      order.push_back(tiles[a].index);
      order.push_back(tiles[b].index);
      if (findClearingOrder(tiles, present, order)) return true;
      // Takes back this pair alone: a failed deeper call has already removed its own picks. With
      // 3,8 chosen earlier and 1,5 here, the order shrinks from 3,8,1,5 to 3,8.
      order.resize(order.size() - 2);
      present[a] = present[b] = true;
    }
  }
  // No pair at this depth leads to an empty board. present and order are again as the caller
  // passed them, which the caller's own undo step depends on.
  return false;
}

// Starts the search with every tile present. The search can grow steeply with the number of tiles;
// ten tiles keep it to five pairs deep.
std::vector<int> clearingOrder(const std::vector<BoardTileView>& tiles) {
  std::vector<bool> present(tiles.size(), true);
  std::vector<int> order;
  if (!findClearingOrder(tiles, present, order)) throw std::runtime_error("the dealt board cannot be cleared");
  return order;
}

// The reference points into the caller's vector, so it is good only as long as that vector lives
// unchanged.
const BoardTileView& tileOfIndex(const std::vector<BoardTileView>& tiles, int index) {
  for (const auto& tile : tiles) {
    if (tile.index == index) return tile;
  }
  throw std::runtime_error("no tile has the index " + std::to_string(index));
}

// Joins the indices with commas and no spaces, as in 3,8,1,5. An empty progress gives an empty
// text.
std::string progressText(const std::vector<int>& progress) {
  std::string text;
  for (const int index : progress) text += (text.empty() ? "" : ",") + std::to_string(index);
  return text;
}

// The helpers return void because a failing ASSERT leaves only the function it stands in. Tests
// call them inside ASSERT_NO_FATAL_FAILURE, without which a test would carry on after a helper had
// given up.
class EndToEndTest : public ::testing::Test {
 protected:
  // Starts the game as a new player and takes it past the policy and the game-information
  // screens to the first board.
  static void startPlaying(GameWorld& world) {
    world.loadGameScene();
    ASSERT_TRUE(world.acceptPolicy()) << "a new player was not asked to accept the policy";
    engine::GameObject* info = world.scene().find("OverlayCanvas/GameInfoScreen");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(world.runUntil([&] { return info->activeSelf(); })) << "the game-information screen never showed";
    world.tap(*info->findChild("Panel/AcceptButton"));
    ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay(); })) << "the first board never came into play";
  }

  // Taps one board clear and follows its win sequence to the next-game button, checking the
  // screen against the server on the way.
  static void winBoard(GameWorld& world, ServerRecords& server) {
    // The game's id and the balance are noted before the first tap, because the server has
    // credited the win by the time the popup shows its reward.
    const std::int64_t gameId = static_cast<std::int64_t>(world.hub().serverGameID);
    const std::int64_t before = server.account().satoshis;
    ASSERT_TRUE(world.clearBoardByTaps()) << "play got stuck";

    ASSERT_TRUE(world.runUntil([&] { return GameWinScreen::instance->satoshiRewardText->gameObject().activeInHierarchy(); }))
        << "the win popup never showed a reward";
    const std::int64_t credited = server.creditedFor(gameId);
    ASSERT_GT(credited, 0);
    EXPECT_EQ(GameWinScreen::instance->satoshiRewardText->text, std::to_string(credited) + " sats");
    // With 40 before and 25 credited, the screen must still show 40 here, although the server
    // already holds 65; the checks after the next-game button expect 65.
    EXPECT_EQ(world.satoshiBalanceShown(), std::to_string(before)) << "the balance counts up only as the coins land";

    ASSERT_TRUE(world.runToNextGameButton());
    const server::Account account = server.account();
    EXPECT_EQ(account.satoshis, before + credited);
    EXPECT_EQ(world.hub().satoshis, static_cast<std::uint64_t>(account.satoshis));
    // The label may still be counting up when the button appears, so it is polled for a short
    // while instead of being read once.
    EXPECT_TRUE(world.runUntil([&] { return world.satoshiBalanceShown() == std::to_string(account.satoshis); }, 2))
        << "shows " << world.satoshiBalanceShown();
    EXPECT_EQ(world.gemBalanceShown(), std::to_string(account.gems));
  }

  static void dealNextBoard(GameWorld& world) {
    // The old id is kept so that the wait below cannot be met by the finished board: it needs a
    // board in play under a different id.
    const std::uint64_t finished = world.hub().serverGameID;
    world.tap(GameWinScreen::instance->buttonRT->gameObject());
    ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay() && world.hub().serverGameID != finished; }))
        << "the next board never came into play";
    EXPECT_FALSE(world.winPopupUp());
  }

  // Taps the prize-wheel icon once it is ready and waits for the wheel the server sends.
  static void openWheelFromIcon(GameWorld& world) {
    UIPrizeWheelIcon& icon = *world.hub().prizeWheelIcon;
    // Being enabled is not enough, the icon must also have slid in, or the tap could come before
    // it is in place.
    ASSERT_TRUE(world.runUntil([&] { return icon.enabled && icon.slidingUI->visibility == 1; }, 15))
        << "the icon never became ready";
    world.tap(icon.gameObject());
    const UIPrizeWheel& wheel = *UIPrizeWheel::instance;
    // Waits for the lock to go down as well as for the wheel to show, so callers make their next
    // tap with no request pending behind the lock.
    ASSERT_TRUE(world.runUntil([&] { return wheel.gameObject().activeSelf() && !world.lockUp(); }, 10));
  }

  // Spins the open wheel and follows the spin to its end.
  static void spinOpenWheel(GameWorld& world) {
    UIPrizeWheel& wheel = *UIPrizeWheel::instance;
    world.tap(*wheel.spinButton);
    ASSERT_TRUE(world.runUntil([&] { return wheel.spinning; }, 10)) << "the server refused the spin";
    // The wheel hides itself after the prize, so callers do not close it. The condition waits for
    // both the close button's own flag to be on again and the wheel object to be inactive.
    ASSERT_TRUE(world.runUntil([&] { return wheel.closeButton->activeSelf() && !wheel.gameObject().activeSelf(); }, 30));
  }

  // Each test has its own fixture object and thus a fresh folder and database. As a fixture member
  // it outlives the worlds and backends, which are locals of the test bodies.
  testing_support::TemporaryFolder serverFolder;
};

TEST_F(EndToEndTest, ThreeBoardsInProcessEndWithTheServersBalancesOnScreen) {
  GameWorld world(std::make_unique<InProcessTransport>(backendOptions(serverFolder.path())), {});
  ASSERT_NO_FATAL_FAILURE(startPlaying(world));
  ServerRecords server(serverFolder.path() / "server.sqlite", world.device->uniqueIdentifier());

  for (int board = 1; board <= 3; ++board) {
    SCOPED_TRACE("board " + std::to_string(board));
    ASSERT_NO_FATAL_FAILURE(winBoard(world, server));
    // No fourth board is dealt, so the checks after the loop see the state that the third win left
    // behind.
    if (board < 3) {
      ASSERT_NO_FATAL_FAILURE(dealNextBoard(world));
    }
  }
  const server::Account account = server.account();
  EXPECT_EQ(account.gamesWon, 3);
  EXPECT_EQ(world.hub().gamesWon, 3u);
  EXPECT_FALSE(UIServerMessage::instance->isShowing());
}

TEST_F(EndToEndTest, OneBoardOverHttpEndsWithTheServersBalancesOnScreen) {
  const BackendOverHttp backend(serverFolder.path());
  // backend is declared before world, so the game and its transport are destroyed while the server
  // is still there to be talked to.
  GameWorld world(backend.transport(), {.realNetwork = true});
  ASSERT_NO_FATAL_FAILURE(startPlaying(world));
  ServerRecords server(serverFolder.path() / "server.sqlite", world.device->uniqueIdentifier());

  ASSERT_NO_FATAL_FAILURE(winBoard(world, server));
  ASSERT_NO_FATAL_FAILURE(dealNextBoard(world));
  // One board came with startPlaying, the other from the next-game button.
  EXPECT_EQ(server.account().boardsDealt, 2);
}

// The prize wheel's whole road over HTTP: the server's icon status, the wheel opened from the
// icon (twice, so a re-shown wheel's seed is the one checked), the spin with its check value
// and rewarded ad, and the server's prize on the balances and in its ledger.
TEST_F(EndToEndTest, ThePrizeWheelOverHttpPaysTheServersPrize) {
  const BackendOverHttp backend(serverFolder.path());
  GameWorld world(backend.transport(), {.realNetwork = true});
  // Provided before startPlaying loads the scene, so the scripted ads are in place whenever the
  // scene's code first asks for ad mediation.
  world.harness.engine().provide<services::AdMediation>(std::make_shared<testing_support::ScriptedAdMediation>());
  ASSERT_NO_FATAL_FAILURE(startPlaying(world));
  ServerRecords server(serverFolder.path() / "server.sqlite", world.device->uniqueIdentifier());

  UIPrizeWheel& wheel = *UIPrizeWheel::instance;
  ASSERT_NO_FATAL_FAILURE(openWheelFromIcon(world));
  world.tap(*wheel.closeButton);
  ASSERT_NO_FATAL_FAILURE(openWheelFromIcon(world));

  // Read after both openings of the wheel and just before the spin, so the difference checked
  // below comes from the spin alone.
  const server::Account before = server.account();
  ASSERT_NO_FATAL_FAILURE(spinOpenWheel(world));
  // Dividing and dropping the fraction turns the stopping angle into a segment number: if segments
  // were 45 degrees wide, an end angle of 100 would give segment 2.
  const int segment = static_cast<int>(wheel.endAngle / UIPrizeWheel::segmentDegrees);

  const server::LedgerEntry paid = server.ledger().back();
  EXPECT_EQ(paid.function, "spinPrizeWheel");
  EXPECT_EQ(wheel.prizeAmounts[segment]->text, std::to_string(paid.amount)) << "the wheel stopped on the prize paid";
  const server::Account after = server.account();
  // The prize may be in either currency, so the sum of both is compared. From 40 satoshis and 3
  // gems, a prize of 5 must lead to 48 whichever balance it went to.
  EXPECT_EQ(after.satoshis + after.gems, before.satoshis + before.gems + paid.amount);
  EXPECT_EQ(world.satoshiBalanceShown(), std::to_string(after.satoshis));
  EXPECT_EQ(world.gemBalanceShown(), std::to_string(after.gems));
  const UIPrizeWheelIcon& icon = *world.hub().prizeWheelIcon;
  EXPECT_TRUE(icon.countdownTimer->activeSelf()) << "the next spin waits";
  EXPECT_FALSE(icon.enabled);
}

// During the wheel's wait neither the grey icon nor the side menu's entry opens a wheel whose
// spin the server would refuse: the server says when the wheel is ready again, and the lock of
// the request goes with its message.
TEST_F(EndToEndTest, DuringTheWheelsWaitTheIconAndTheMenuGetTheServersMessageInsteadOfASpin) {
  GameWorld world(std::make_unique<InProcessTransport>(backendOptions(serverFolder.path())), {});
  world.harness.engine().provide<services::AdMediation>(std::make_shared<testing_support::ScriptedAdMediation>());
  ASSERT_NO_FATAL_FAILURE(startPlaying(world));
  ASSERT_NO_FATAL_FAILURE(openWheelFromIcon(world));
  ASSERT_NO_FATAL_FAILURE(spinOpenWheel(world));
  const UIPrizeWheelIcon& icon = *world.hub().prizeWheelIcon;
  ASSERT_TRUE(icon.countdownTimer->activeSelf());
  // Another rewarded ad has to be ready first, so that a missing ad cannot be what keeps the wheel
  // shut in the checks below.
  ASSERT_TRUE(world.runUntil([] { return AdsManager::instance->HasRewardedCached(); }, 70));

  const UIServerMessage& message = *UIServerMessage::instance;
  // Takes the way of asking as a parameter, so the icon and the menu entry go through the same
  // checks. It ends with the message dismissed and the lock down, ready for the next call.
  const auto toldTheWait = [&](const std::function<void()>& ask) {
    ask();
    ASSERT_TRUE(world.runUntil([&] { return message.isShowing(); }, 5)) << "no word from the server";
    EXPECT_EQ(message.titleText->text, "Prize Wheel");
    // rfind with position 0 tests only the beginning of the text, because the remaining time after
    // it differs from run to run.
    EXPECT_EQ(message.messageText->text.rfind("The prize wheel is ready again in ", 0), 0u) << message.messageText->text;
    EXPECT_FALSE(UIPrizeWheel::instance->gameObject().activeSelf());
    world.tap(*message.acceptButton);
    // The wheel is checked once more after the lock has gone, in case it opens only when the
    // message is accepted.
    ASSERT_TRUE(world.runUntil([&] { return !world.lockUp(); }, 3));
    EXPECT_FALSE(UIPrizeWheel::instance->gameObject().activeSelf()) << "no wheel, no spin";
    EXPECT_TRUE(world.boardInPlay());
  };
  ASSERT_NO_FATAL_FAILURE(toldTheWait([&] { world.tap(icon.gameObject()); }));
  ASSERT_NO_FATAL_FAILURE(toldTheWait([&] {
    world.tap(BurgerButton::instance->gameObject());
    const BurgerMenu& menu = *world.hub().burgerMenu;
    const auto entry = std::find_if(menu.buttonTitles.begin(), menu.buttonTitles.end(),
                                    [](const engine::Ref<engine::Text>& title) { return title->text == "Prize Wheel"; });
    ASSERT_NE(entry, menu.buttonTitles.end()) << "no Prize Wheel entry in the menu";
    // Titles and buttons are parallel lists: a title found at position 2 belongs to buttons[2].
    // The search by title keeps the test independent of the entry's place in the menu.
    world.tap(menu.buttons[static_cast<std::size_t>(entry - menu.buttonTitles.begin())]->gameObject());
  }));
}

// A player past the wallet goal cashes out through the screen over HTTP: the payout wallet's
// table and the ledger show the payment, and a second cash-out beyond the open limit shows the
// server's refusal.
TEST_F(EndToEndTest, ACashOutOverHttpIsPaidOnceUpToTheDailyLimit) {
  const BackendOverHttp backend(serverFolder.path());
  GameWorld world(backend.transport(), {.realNetwork = true});
  ASSERT_NO_FATAL_FAILURE(startPlaying(world));
  const std::filesystem::path databaseFile = serverFolder.path() / "server.sqlite";
  {
    // The block closes this second connection to the server's file before the game sends its next
    // request.
    server::SqliteDatabase database(databaseFile);
    server::BackendStore store(database);
    const std::int64_t account = store.findAccountByDevice(world.device->uniqueIdentifier())->id;
    // 1500 is enough for one cash-out of 1000 and leaves the 500 that the screen and the account
    // must show at the end. The credit goes straight into the database, past the game.
    store.changeBalance(account, {server::Currency::satoshis, 1500, "test", std::nullopt}, 0);
    for (int win = 0; win < 3; ++win) store.countGameWon(account);
  }
  PlayerSettings::instance->setVKOGamerTag("satoshi_fan");
  // Opens the withdraw screen, asks for the payment, compares the answer and closes the screen
  // again, so that it can be called twice in a row.
  const auto cashOut = [&world](const std::string& outcome) {
    world.tap(*world.scene().find("Canvas/BalanceBar/PiggyBank"));
    UIWithdrawScreen& screen = *UIWithdrawScreen::instance;
    ASSERT_TRUE(world.runUntil([&] { return screen.withdrawPanel->activeSelf(); }, 5));
    world.tap(*screen.withdrawalButton);
    // errorText carries the success message as well as the refusal. The wait accepts either, and
    // the comparison of the text tells them apart.
    ASSERT_TRUE(world.runUntil([&] { return screen.errorText->gameObject().activeSelf(); }, 5));
    EXPECT_EQ(screen.errorText->text, outcome);
    world.tap(*world.scene().find("Canvas/WithdrawScreen/Panel/CloseButton"));
  };

  ASSERT_NO_FATAL_FAILURE(cashOut("Congratulations!\nYou redeemed 1000 sats!"));
  EXPECT_TRUE(ReviewController::instance->gameObject().activeSelf()) << "the rate-us prompt follows";
  // The prompt is put away directly, so it is not still up when the second cash-out starts
  // tapping.
  ReviewController::instance->hide();
  EXPECT_TRUE(world.runUntil([&] { return world.satoshiBalanceShown() == "500"; }, 1))
      << "shows " << world.satoshiBalanceShown();
  ASSERT_NO_FATAL_FAILURE(cashOut("You have reached today's cash-out limit. Please try again later!"));

  server::SqliteDatabase database(databaseFile);
  const auto payments = server::LocalPayoutWallet(database).payments();
  // Exactly one payment shows that the refused cash-out left no row in the wallet's table.
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].gamerTag, "satoshi_fan");
  EXPECT_EQ(payments[0].satoshis, 1000);
  ServerRecords server(databaseFile, world.device->uniqueIdentifier());
  EXPECT_EQ(server.account().satoshis, 500);
  EXPECT_EQ(server.ledger().back().function, "VKO_sendPaymentToGamertag");
  // A payout is booked as a negative amount: 1500 less 1000 gives the balance of 500 checked
  // above.
  EXPECT_EQ(server.ledger().back().amount, -1000);
}

TEST_F(EndToEndTest, AReplayedWinReportCreditsNothingAgain) {
  GameWorld world(std::make_unique<InProcessTransport>(backendOptions(serverFolder.path())), {});
  ASSERT_NO_FATAL_FAILURE(startPlaying(world));
  ServerRecords server(serverFolder.path() / "server.sqlite", world.device->uniqueIdentifier());
  ASSERT_NO_FATAL_FAILURE(winBoard(world, server));
  const server::Account won = server.account();
  // The row count is compared as well as the balance, so even an entry that changes nothing would
  // be noticed.
  const std::size_t ledgerRows = server.ledger().size();

  // Reports the same win a second time without any tap, with the game id and progress the client
  // still holds.
  world.hub().validateGameWin();
  // This wait relies on validateGameWin raising the flag before it returns; otherwise it would be
  // over before the answer came.
  ASSERT_TRUE(world.runUntil([&] { return !world.hub().validatingGameProgress; }));
  // winBoard required a credit above zero, so a 0 here belongs to the second report and is not
  // left over from the first.
  EXPECT_EQ(world.hub().validatedSatoshiReward, 0);
  EXPECT_EQ(server.account().satoshis, won.satoshis);
  EXPECT_EQ(server.account().gamesWon, won.gamesWon);
  EXPECT_EQ(server.ledger().size(), ledgerRows);
  EXPECT_EQ(world.hub().satoshis, static_cast<std::uint64_t>(won.satoshis));
}

// Ways a modified client could report the board cleared. Each keeps every tile in the report
// once or more, so only the replay can tell.
enum class Tamper { unequalFaces, coveredTile, tileTwice };

// Starts from an order that really clears the board, so the change made in the switch is the only
// thing wrong with the report.
std::vector<int> tampered(Tamper tamper, const std::vector<BoardTileView>& tiles) {
  std::vector<int> order = clearingOrder(tiles);
  const auto face = [&](std::size_t at) { return tileOfIndex(tiles, order[at]).face; };
  switch (tamper) {
    case Tamper::unequalFaces:
      for (std::size_t pair = 2; pair < order.size(); pair += 2) {
        if (face(pair) != face(0)) {
          // Exchanges the second tiles of two pairs with different faces: 3,8,1,5 becomes 3,5,1,8.
          // Each tile is still named once, but neither of the two pairs matches any more.
          std::swap(order[1], order[pair + 1]);
          return order;
        }
      }
      break;
    case Tamper::coveredTile: {
      // The first pair taken is one that lay under another tile when the board was dealt.
      rules::TileGrid grid;
      // The grid holds the full board as dealt, so a tile counts as covered even if the clearing
      // order would have uncovered it by its turn.
      for (const auto& tile : tiles) grid.place(tile.position, tile.index);
      for (std::size_t pair = 0; pair < order.size(); pair += 2) {
        const auto covered = [&](std::size_t at) {
          return rules::isTileCovered(tileOfIndex(tiles, order[at]).position,
                                      [&grid](int l, int x, int y) { return grid.filled(l, x, y); });
        };
        if (covered(pair) || covered(pair + 1)) {
          // Moves the pair to the front and keeps the others in order. With pair at 4, 3,8,1,5,2,9
          // becomes 2,9,3,8,1,5, so the report begins with a tile that could not be taken yet.
          std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(pair),
                      order.begin() + static_cast<std::ptrdiff_t>(pair + 2));
          return order;
        }
      }
      break;
    }
    case Tamper::tileTwice:
      // 3,8,1,5 becomes 3,8,1,3: the length stays the same, but tile 3 is claimed twice and 5 not
      // at all.
      order.back() = order.front();
      return order;
  }
  // Reached when all faces are equal or no tile was covered. Throwing fails the test, where
  // returning the order unchanged would have sent an honest report.
  throw std::runtime_error("the dealt board allows no such report");
}

class EndToEndTamperTest : public EndToEndTest, public ::testing::WithParamInterface<Tamper> {};

TEST_P(EndToEndTamperTest, ATamperedProgressIsCreditedNothingAndTheBoardStaysOpen) {
  GameWorld world(std::make_unique<InProcessTransport>(backendOptions(serverFolder.path())), {});
  ASSERT_NO_FATAL_FAILURE(startPlaying(world));
  ServerRecords server(serverFolder.path() / "server.sqlite", world.device->uniqueIdentifier());

  // The forged progress takes the place of the one that taps would have recorded. No tile on the
  // board is touched, so winBoard can still clear all of it afterwards.
  PlayerSettings::instance->setGamePairs(progressText(tampered(GetParam(), tilesOnBoard(world.board()))));
  world.hub().validateGameWin();
  ASSERT_TRUE(world.runUntil([&] { return !world.hub().validatingGameProgress; }));
  EXPECT_EQ(world.hub().validatedSatoshiReward, 0);
  EXPECT_EQ(server.account().satoshis, 0);
  EXPECT_EQ(server.account().gamesWon, 0);

  // The honest player can still win the same board, and is paid for it once.
  ASSERT_NO_FATAL_FAILURE(winBoard(world, server));
  // One win, not two: the refused report was not counted.
  EXPECT_EQ(server.account().gamesWon, 1);
}

INSTANTIATE_TEST_SUITE_P(Reports, EndToEndTamperTest,
                         ::testing::Values(Tamper::unequalFaces, Tamper::coveredTile, Tamper::tileTwice),
                         [](const ::testing::TestParamInfo<Tamper>& info) {
                           // Gives each case a readable name in the test's full name. GoogleTest
                           // allows only letters, digits and underscores there and needs the names
                           // to differ.
                           switch (info.param) {
                             case Tamper::unequalFaces:
                               return std::string("UnequalFaces");
                             case Tamper::coveredTile:
                               return std::string("CoveredTile");
                             case Tamper::tileTwice:
                               return std::string("TileTwice");
                           }
                           return std::string("Unknown");
                         });

}  // namespace
