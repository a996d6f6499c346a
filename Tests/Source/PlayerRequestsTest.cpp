// The player's requests as the server receives them: function names, parameters in order,
// guards, retries and what a refused or failed request leaves on screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/UI/Animator.h"
#include "PlayFabHUBFixture.h"
#include "Source/CurrencyCounter.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/MahjongBoard.h"
#include "Source/UI/UIPrizeWheel.h"

namespace hub_test {
namespace {

// ownKeys skips this many leading keys. Adding a key to the envelope or removing one shifts what
// it returns, so this number has to change with the envelope.
constexpr std::size_t envelopeKeyCount = 15;

// The keys the caller added after the envelope, in order.
std::vector<std::string> ownKeys(const engine::Json& parameter) {
  std::vector<std::string> keys;
  std::size_t position = 0;
  for (const auto& [key, value] : parameter.items()) {
    // Positions 0 to 14 belong to the envelope. Of 17 keys, those at 15 and 16 are returned in the
    // order they were added; with 15 keys or fewer the list is empty.
    if (position++ >= envelopeKeyCount) keys.push_back(key);
  }
  return keys;
}

// Adds the board, the two end-of-game popups and the currency counters to the hub scene, since the
// requests read from them or change them on screen.
class PlayerRequestsTest : public PlayFabHUBFixture {
 protected:
  void SetUp() override {
    // Comes first because the objects below are added to the scene it loads and hang under that
    // scene's Canvas.
    loadHubScene();
    engine::Scene& scene = *harness.engine().sceneManager().sceneByBuildIndex(testing_support::Harness::testSceneIndex);
    board = &scene.createObject("Board").addComponent<MahjongBoard>();
    // Without an ads manager no rewarded ad is ready, so the wheel never opens here.
    scene.createObject("PrizeWheel").addComponent<UIPrizeWheel>().BootstrapStartup();
    engine::GameObject& canvas = *scene.find("Canvas");
    gameOver = &makeScreen<GameOverScreen>(canvas, "GameOverScreen");
    gameOver->shuffleButton = engine::ui::createRect(gameOver->gameObject(), "ShuffleButton").gameObject();
    gameOver->shuffleCostText = engine::ui::createText(*gameOver->shuffleButton, "Label", "");
    gameWin = &makeScreen<GameWinScreen>(canvas, "GameWinScreen");
    gameWin->satoshiRT = engine::ui::createRect(gameWin->gameObject(), "Satoshi");
    gameWin->satoshiRewardText = engine::ui::createText(gameWin->gameObject(), "Reward", "");
    gameWin->buttonRT = engine::ui::createRect(gameWin->gameObject(), "NextGame");
    // Both popups wake once wired, and hide themselves as the game scene's do.
    gameOver->gameObject().setActive(true);
    gameWin->gameObject().setActive(true);
    hub->satoshiCurrencyCounter = counter(canvas, "Satoshis");
    hub->gemsCurrencyCounter = counter(canvas, "Gems");
  }

  // Returns the screen still inactive. The caller sets its remaining fields and then activates the
  // object, as SetUp does for both popups.
  template <class Screen>
  Screen& makeScreen(engine::GameObject& canvas, const std::string& name) {
    engine::GameObject& object = engine::ui::createRect(canvas, name).gameObject();
    // Has to come before the component is added, or the screen would wake with its fields unset.
    object.setActive(false);
    auto& screen = object.addComponent<Screen>();
    screen.animator = object.addComponent<engine::Animator>();
    return screen;
  }

  static CurrencyCounter& counter(engine::GameObject& canvas, const std::string& name) {
    engine::Text& text = engine::ui::createText(canvas, name, "0");
    auto& made = text.gameObject().addComponent<CurrencyCounter>();
    made.text = text;
    return made;
  }

  // Scripts one successful reply for the named function. A test that sends the same function twice
  // scripts it twice.
  void answer(const std::string& functionName, const std::string& resultJson) {
    backend.script({services::BackendClient::executePath, functionName}, Backend::functionResult(functionName, resultJson));
  }

  // Waits for the first request, then settles so that a surplus one would have time to arrive and
  // be counted. It uses EXPECT because gtest's ASSERT macros do not compile in a function that
  // returns a value.
  engine::Json onlyRequest() {
    EXPECT_TRUE(runUntilRequests(1));
    settle();
    EXPECT_EQ(backend.requestCount(), 1u);
    return backend.requests().at(0).functionParameter();
  }

  MahjongBoard* board = nullptr;
  GameOverScreen* gameOver = nullptr;
  GameWinScreen* gameWin = nullptr;
};

// One row of the request table. The parameters are the caller's own keys in the order sent,
// without the envelope, and raisesWaitLock tells whether the wait lock is up as soon as send
// returns.
struct RequestCase {
  std::string name;
  std::function<void(PlayFabHUB&)> send;
  std::string functionName;
  std::vector<std::string> parameters;
  bool raisesWaitLock;
};

// A class of its own, because gtest does not allow TEST_F and TEST_P on the same fixture class.
class PlayerRequestTableTest : public PlayerRequestsTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(PlayerRequestTableTest, SendsItsFunctionWithItsParametersAfterTheEnvelope) {
  const RequestCase& request = GetParam();
  // The Shuffle row needs gems that cover the shuffle cost, or it would send nothing.
  hub->gems = 10;
  settings->setGamePairs("3,17,4,9");
  hub->loadingTooltip = "tooltip_hints";
  request.send(*hub);
  // Read before any frame has run, so a row that raises the lock must do so within the call and
  // not when the request leaves.
  EXPECT_EQ(lock->gameObject().activeSelf(), request.raisesWaitLock);
  // With the lock down the left side is already false, so the spinner's own state counts only for
  // the rows that raise the lock.
  EXPECT_EQ(lock->gameObject().activeSelf() && lock->waitSpinner->activeSelf(), request.raisesWaitLock);

  ASSERT_TRUE(runUntilRequests(1));
  const auto sent = backend.requests().at(0);
  EXPECT_EQ(sent.functionName(), request.functionName);
  const engine::Json parameter = sent.functionParameter();
  EXPECT_EQ(ownKeys(parameter), request.parameters);
  // The default equals the expected value, so rows that do not send this key pass, while rows that
  // do must have turned the stored text "3,17,4,9" into a JSON array of numbers.
  EXPECT_EQ(parameter.value("gameProgress", engine::Json::parse("[3,17,4,9]")), engine::Json::parse("[3,17,4,9]"));
  EXPECT_EQ(parameter.value("loadingTooltip", "tooltip_hints"), "tooltip_hints");
}

// The lists are compared in order, so moving a parameter fails its row: newGame puts gameProgress
// first, while endGame puts it after cached and relevantAds. An empty list means the function adds
// nothing to the envelope.
INSTANTIATE_TEST_SUITE_P(
    Requests, PlayerRequestTableTest,
    ::testing::Values(
        RequestCase{"BeginNewGame", [](PlayFabHUB& hub) { hub.beginNewGame(); }, "newGame",
                    {"gameProgress", "cached", "relevantAds", "loadingTooltip", "gpNoInARow"}, true},
        RequestCase{"TestMode", [](PlayFabHUB& hub) { hub.testMode(); }, "newGame",
                    {"gameProgress", "cached", "relevantAds"}, true},
        RequestCase{"ValidateGameWin", [](PlayFabHUB& hub) { hub.validateGameWin(); }, "endGame",
                    {"cached", "relevantAds", "gameProgress"}, false},
        RequestCase{"ValidateGameLoss", [](PlayFabHUB& hub) { hub.validateGameLoss(); }, "endGame",
                    {"cached", "relevantAds", "gameProgress"}, false},
        RequestCase{"Shuffle", [](PlayFabHUB& hub) { hub.onPressShuffleButton(); }, "shuffleGame", {"gameProgress"},
                    true},
        RequestCase{"RefreshIconStatus", [](PlayFabHUB& hub) { hub.refreshIconStatus(); }, "refreshIconStatus", {},
                    false},
        RequestCase{"AdCloseEvent",
                    [](PlayFabHUB& hub) { hub.sendAnalyticsEvent("AD_CLOSE", engine::Json{{"revenue", 0.5}}); },
                    "CLIENT_EVENT_AD_CLOSE", {"eventData", "eventName"}, false},
        RequestCase{"GamerTagChanged", [](PlayFabHUB& hub) { hub.onVKOGamerTagChanged(); },
                    "CLIENT_EVENT_VKOGAMERTAGCHANGED", {"vkoGamerTag"}, false}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

TEST_F(PlayerRequestsTest, TheWinReportCarriesGpmOnlyInTripleSatoshiMode) {
  // One reply for each of the two win reports below.
  answer("endGame", "{}");
  answer("endGame", "{}");
  hub->validateGameWin();
  EXPECT_TRUE(hub->validatingGameProgress);
  // Requests run at once, so the second leaves only once the first has arrived.
  ASSERT_TRUE(runUntilRequests(1));
  // Switched on between the two reports, so the only difference between them is the board's mode.
  board->greedyPigMode = true;
  hub->validateGameWin();
  ASSERT_TRUE(runUntilRequests(2));
  const engine::Json plain = backend.requests().at(0).functionParameter();
  const engine::Json tripled = backend.requests().at(1).functionParameter();
  EXPECT_FALSE(plain.contains("gpm"));
  // The extra key comes last, after the three that an ordinary report sends.
  EXPECT_EQ(ownKeys(tripled), (std::vector<std::string>{"cached", "relevantAds", "gameProgress", "gpm"}));
  EXPECT_EQ(tripled["gpm"], true);
}

// Tries both sides of the limit: with a cost of 5, 4 gems are refused and exactly 5 are enough.
TEST_F(PlayerRequestsTest, AShuffleTheGemsDoNotCoverSendsNothing) {
  hub->shuffleCost = 5;
  hub->gems = 4;
  gameOver->show();
  hub->onPressShuffleButton();
  // Gives a request sent by mistake time to show up before the count is read.
  settle();
  EXPECT_EQ(backend.requestCount(), 0u);
  EXPECT_TRUE(gameOver->gameObject().activeSelf());
  EXPECT_FALSE(lock->gameObject().activeSelf());

  hub->gems = 5;
  hub->onPressShuffleButton();
  // The popup closes on the press itself, before the request has reached the backend.
  EXPECT_FALSE(gameOver->gameObject().activeSelf());
  ASSERT_TRUE(runUntilRequests(1));
  EXPECT_EQ(backend.requests().at(0).functionName(), "shuffleGame");
}

TEST_F(PlayerRequestsTest, OfflineTheBoardRequestsShowTheNoInternetScreenAndSendNothing) {
  network->setReachable(false);
  // A free shuffle leaves the network as the only thing that can refuse the press.
  hub->shuffleCost = 0;
  EXPECT_FALSE(hub->canPressFreeShuffleButton());
  // The check does more than answer: when it refuses for lack of a network it also puts up the
  // screen.
  EXPECT_TRUE(internet->isShowing());
  hub->beginNewGame();
  hub->onPressShuffleButton();
  settle();
  EXPECT_EQ(backend.requestCount(), 0u);
  EXPECT_FALSE(lock->gameObject().activeSelf());

  network->setReachable(true);
  // The screen left up by the offline presses is retried away first, so that the check below runs
  // with the network back.
  internet->OnRetryInternet();
  EXPECT_TRUE(hub->canPressFreeShuffleButton());
  // Now the network is there and the cost of 1 alone makes the shuffle no longer free.
  hub->shuffleCost = 1;
  EXPECT_FALSE(hub->canPressFreeShuffleButton());
}

TEST_F(PlayerRequestsTest, ANewGameAskedForOfflineIsSentByTheRetryThatFindsTheNetworkBack) {
  answer("newGame", R"({"gameActions":[]})");
  network->setReachable(false);
  hub->beginNewGame();
  ASSERT_TRUE(internet->isShowing());
  // This first retry still finds no network, so it must keep both the screen and the waiting
  // request.
  internet->OnRetryInternet();
  settle();
  EXPECT_TRUE(internet->isShowing()) << "still offline";
  EXPECT_EQ(backend.requestCount(), 0u);

  network->setReachable(true);
  internet->OnRetryInternet();
  EXPECT_FALSE(internet->isShowing());
  ASSERT_TRUE(runUntilRequests(1));
  EXPECT_EQ(backend.requests().at(0).functionName(), "newGame");
  // The request sent by the retry carries the usual parameters, starting with the same key as a
  // direct one.
  EXPECT_EQ(ownKeys(backend.requests().at(0).functionParameter()).front(), "gameProgress");

  // Sent once: a later Retry finds nothing left to send.
  network->setReachable(false);
  // The screen is put up by hand with no new request behind it, so a second newGame could only
  // come from the one already sent.
  internet->show();
  network->setReachable(true);
  internet->OnRetryInternet();
  settle();
  EXPECT_EQ(backend.requestCount(), 1u);
}

TEST_F(PlayerRequestsTest, CancellingAFailedShuffleBringsTheNoMovesPopupBackWithTheLockDown) {
  // The script error makes the shuffle fail on the server's side, which brings up the popup rather
  // than the no-internet screen.
  backend.script({services::BackendClient::executePath, "shuffleGame"},
                 Backend::scriptError("shuffleGame", "JavascriptException", "boom"));
  gameOver->show();
  hub->onPressShuffleButton();
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  EXPECT_FALSE(gameOver->gameObject().activeSelf());
  // The lock stays up beneath the error popup; it is cancel that takes it down.
  EXPECT_TRUE(lock->gameObject().activeSelf());

  popup->cancel();
  EXPECT_TRUE(gameOver->gameObject().activeSelf());
  EXPECT_FALSE(lock->gameObject().activeSelf());
}

TEST_F(PlayerRequestsTest, AFailedNewGameRequestOffersRetryWhichStartsOverAndCancelWhichLowersTheLock) {
  // Two failures are scripted: one for the first request and one for the request that accepting
  // the popup sends.
  for (int failure = 0; failure < 2; ++failure) {
    backend.script({services::BackendClient::executePath, "newGame"},
                   Backend::scriptError("newGame", "JavascriptException", "boom"));
  }
  hub->beginNewGame();
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  EXPECT_TRUE(popup->cancelButton->activeSelf());
  // Accepting starts the new game over, which shows as a second request.
  popup->accept();
  ASSERT_TRUE(runUntilRequests(2));
  ASSERT_TRUE(runUntil([&] { return popup->isShowing(); }));
  EXPECT_TRUE(lock->gameObject().activeSelf());

  popup->cancel();
  EXPECT_FALSE(lock->gameObject().activeSelf());
  settle();
  // Still the two requests from before, so cancelling sends nothing more.
  EXPECT_EQ(backend.requestCount(), 2u);
}

TEST_F(PlayerRequestsTest, TheCashOutIsSentWithoutTheEnvelopeAndItsSuccessSetsTheBalances) {
  settings->setVKOGamerTag("player@vel.ko");
  hub->serverGameID = 42;
  hub->satoshis = 500;
  // The reply carries a game action on purpose, so the check on running routines below has
  // something to catch.
  answer("VKO_sendPaymentToGamertag",
         R"({"success":true,"satsWithdrawn":500,"SA":0,"gameActions":[{"actionName":"spawn_fireworks"}]})");
  hub->withdrawToVelkoro();
  const engine::Json request = onlyRequest();
  // The whole parameter is compared, so an envelope key, or any member beyond these four, fails
  // the test.
  EXPECT_EQ(request, engine::Json::parse(R"({"version":"1.2.3","platform":"android","gameID":42,"vkoGamerTag":"player@vel.ko"})"));
  EXPECT_EQ(hub->satoshis, 0u);
  EXPECT_EQ(hub->satoshiCurrencyCounter->text->text, "0");
  EXPECT_EQ(hub->runningRoutineCount(), 0u) << "the cash-out reply's game actions are not run";
}

TEST_F(PlayerRequestsTest, ARefusedOrFailedCashOutLowersTheLock) {
  answer("VKO_sendPaymentToGamertag", R"({"success":false})");
  // Raised by the test itself, so finding it down afterwards shows that the reply lowered it.
  lock->show(true);
  hub->satoshis = 500;
  hub->withdrawToVelkoro();
  onlyRequest();
  EXPECT_FALSE(lock->gameObject().activeSelf());
  // A refusal leaves the balance as it was, although the request itself went through.
  EXPECT_EQ(hub->satoshis, 500u);

  // The second round fails at the service itself with a 503, not with a refusal inside a
  // successful reply.
  backend.script({services::BackendClient::executePath, "VKO_sendPaymentToGamertag"},
                 Backend::backendError(503, "ServiceUnavailable", "ServiceUnavailable", 1123, "down"));
  lock->show(true);
  hub->withdrawToVelkoro();
  ASSERT_TRUE(runUntilRequests(2));
  // Time for an automatic retry to leave, which would bring the count to three.
  settle();
  EXPECT_EQ(backend.requestCount(), 2u) << "the cash-out is never retried by itself";
  EXPECT_FALSE(lock->gameObject().activeSelf());
  EXPECT_FALSE(popup->isShowing());
}

TEST_F(PlayerRequestsTest, AShortWheelSeedStillGivesAFourDigitCheckValue) {
  hub->playerPlayFabId = "7C2815F43E195DEA";
  // Seeds of fewer than four digits, among them zero and a negative one. The result must still lie
  // between 1000 and 9999.
  for (const std::int32_t seed : {0, 7, 999, -99}) {
    const std::int32_t check = hub->calculateMilliseconds(seed);
    EXPECT_GE(check, 1000) << seed;
    EXPECT_LE(check, 9999) << seed;
  }
}

TEST_F(PlayerRequestsTest, TheSatoshiRewardHintShowsOnceAndLeavesAnOpenPopupAlone) {
  hub->onPressSatoshiRewardButton();
  ASSERT_TRUE(popup->isShowing());
  EXPECT_EQ(popup->titleText->text, "Rewards");
  EXPECT_EQ(popup->messageText->text, "Finish the level to claim your satoshi rewards!");
  EXPECT_EQ(popup->acceptText->text, "Okay");

  // Overwritten so that the second press can be told apart: had it filled the popup again, the
  // title would read "Rewards".
  popup->titleText->text = "Earlier message";
  hub->onPressSatoshiRewardButton();
  EXPECT_EQ(popup->titleText->text, "Earlier message");
}

}  // namespace
}  // namespace hub_test
