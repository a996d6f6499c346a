/*
 * Runs the win sequence as a routine that suspends at its co_await points. It waits for the last
 * match animations and for a connection, has the hub validate the win, pays out the validated
 * reward with coins and counters, and ends by offering the next game. The input lock is held from
 * the start until the payout is done. When the wallet goal's progress stands at 1, the player is
 * first led through the cash-out screen.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "Source/FBController.h"
#include "Source/FireworksDisplay.h"
#include "Source/GameWinScreen.h"
#include "Source/Goal.h"
#include "Source/GoalController.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/RewardController.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace {

constexpr int winFireworks = 15;
// Bounds for coinsFor: a reward of 3 gives 10 coins, 12 gives 24, and 40 is first cut to 15 and
// gives 30.
constexpr int fewestCoins = 10;
constexpr int mostCoins = 30;
const std::string walletGoalName = "wallet";
const std::string walletTutorial =
    "When you win levels, Bitcoin goes in your piggy-bank\n\nTap and see for yourself!";

PlayFabHUB& hub() { return *PlayFabHUB::instance; }

FullScreenLock& lock() { return *FullScreenLock::instance; }

bool cashOutScreenShown() {
  return UIWithdrawScreen::instance.aliveAnd([](UIWithdrawScreen& screen) { return screen.gameObject().activeSelf(); });
}

// Two coins per satoshi, within bounds that keep the flight readable; the bound comes first so
// that a large reward cannot overflow the doubling.
int coinsFor(int reward) { return std::max(fewestCoins, 2 * std::min(reward, mostCoins / 2)); }

}  // namespace

// Matched tiles have left tileList, so their animations are followed through releasedTiles. An
// empty list answers false and ends the wait in boardComplete at once.
bool MahjongBoard::tilesActiveAndAnimating() const {
  return std::any_of(releasedTiles.begin(), releasedTiles.end(),
                     [](const engine::Ref<MahjongTile>& mt) { return mt && mt->playingCollectAnimation(); });
}

engine::Routine MahjongBoard::boardComplete() {
  levelTimerActive = false;
  lock().show(false);
  hideTutorialLesson();
  co_await engine::waitWhile([this] { return tilesActiveAndAnimating(); });

  playSound("gameWin", 0.9f);
  co_await engine::seconds(0.7);
  playSound("gameApplause", 1);
  slidingRewardPanel->visible = false;

  co_await engine::waitUntil([] { return hub().hasInternet(); });
  FireworksDisplay::instance->spawnFireworks(winFireworks);
  hub().validateGameWin();
  co_await engine::seconds(1);

  GameWinScreen::instance->show(true);
  co_await engine::seconds(2.5);
  // Validation has had 3.5 seconds by now, behind the fireworks and the win screen. The lock
  // changes to its other form only if the answer is still outstanding.
  if (hub().validatingGameProgress) {
    lock().show(true);
    co_await engine::waitWhile([] { return hub().validatingGameProgress; });
    lock().show(false);
  }

  // Read after the wait above, because the hub's reward counts only once validation has finished.
  // With a reward of 0 the coins and the balance update are skipped, but the event below is still
  // sent.
  const int reward = hub().validatedSatoshiReward;
  if (reward > 0) {
    playSound("gameWinCoins", 0.5f);
    playSatoshiTileMatchFX();
    GameWinScreen::instance->collectSatoshis(reward);
    RewardController::instance->spawnSatoshiCollection(coinsFor(reward));
    co_await engine::seconds(1);
    playSound("gameWinCoinsSaved", 0.5f);
    satoshiBalanceCounter->refreshValue(JsonGetters::low32(hub().satoshis), false, 0);
    co_await engine::seconds(0.5);
  }
  FBController::instance->trackEvent("END_GAME", static_cast<float>(hub().validatedSatoshiReward));
  // The lock has to go before the wallet tutorial, which waits for the player to tap.
  lock().hide();

  const engine::Ref<Goal> wallet = GoalController::instance->getGoal(walletGoalName);
  if (wallet && wallet->goalProgress == 1) {
    walletTutorialText->text = walletTutorial;
    for (const auto& object : walletTutorialObjects) object->setActive(true);
    // Only the player completes this wait, by opening the cash-out screen from the wallet; the
    // next-game button stays hidden until then, and until that screen is closed again.
    co_await engine::waitUntil([] { return cashOutScreenShown(); });
    for (const auto& object : walletTutorialObjects) object->setActive(false);
    co_await engine::waitWhile([] { return cashOutScreenShown(); });
    // The goal is looked at again after the cash-out screen has closed, and deleted only if it is
    // no longer in progress.
    if (!wallet->isGoalInProgress()) GoalController::instance->deleteGoal(walletGoalName);
  }
  GameWinScreen::instance->showNextGameButton();
}
