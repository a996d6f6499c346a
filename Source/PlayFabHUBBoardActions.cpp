/*
 * Plays out the server actions that resume a board or deal a new one, along with the ad consent,
 * interstitial and piggy-bank offer that can come between. Both actions read the reply into the
 * hub's fields, bring the saved pairs, offer state and board id into line with it, and then hand
 * the tiles to MahjongBoard. The offer state in PlayerSettings links sessions: a new board writes
 * it, and resuming that board reads it to restore the reward or ask again. Each wait on a screen
 * or ad is a coroutine wait that also ends when the awaited object is gone.
 */
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/KeyValueStore.h"
#include "Services/FraudDetection.h"
#include "Source/AdUnit.h"
#include "Source/AdUnitRewarded.h"
#include "Source/AdsManager.h"
#include "Source/FBController.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Source/UI/UIScreenRelevantAds.h"

namespace {

constexpr double resumeGamePause = 0.25;
constexpr double newGamePause = 1.25;
constexpr double greedyPigOfferDelay = 1.25;
const std::string adTargetingEnabledKey = "adTargetingEnabled";
constexpr double unnamedActionPause = 1;

using GreedyPigOffer = PlayerSettings::GreedyPigOffer;

// The previous board's pairs and offer go before the new id is stored: a crash between the saves
// must not leave them beside the new board's id, where the next start would apply them to it.
void forgetStoredBoard(std::int32_t newGameID) {
  PlayerSettings::instance->setGamePairs("");
  PlayerSettings::instance->setGreedyPigOffer(GreedyPigOffer::none);
  PlayerSettings::instance->setServerGameID(newGameID);
}

void storeGreedyPigOffer(GreedyPigOffer offer) { PlayerSettings::instance->setGreedyPigOffer(offer); }

}  // namespace

// The stored id decides whether the saved pairs belong to this board. On a match the board is
// refreshed with them; otherwise they are dropped and the tiles are dealt as a new game.
engine::Routine PlayFabHUB::action_resume_game(engine::Json currentGameAction) {
  const engine::Json& board = getJSONarray(currentGameAction, "board");
  // Read before the else branch can overwrite it through forgetStoredBoard. Since only the low 32
  // bits are kept, a server id of 4294967301 is stored and compared as 5.
  const std::int32_t storedGameID = PlayerSettings::instance->getServerGameID();
  serverGameID = getJSONulong(currentGameAction, "gameID");
  gameEnded = getJSONbool(currentGameAction, "gameEnded");
  shuffleCost = getJSONulong(currentGameAction, "shuffleCost");
  // The stored id keeps the server's id by its low 32 bits.
  if (storedGameID == low32(serverGameID)) {
    MahjongBoard::instance->refreshGame(board, getGamePairsList());
    // Runs after the refresh, so a reward already taken is applied to the restored tiles, and
    // after serverGameID is set, because a repeated offer is tied to that id.
    resumeGreedyPigOffer(gameEnded);
  } else {
    forgetStoredBoard(low32(serverGameID));
    MahjongBoard::instance->startNewGame(board);
  }
  if (gameEnded) MahjongBoard::instance->clearSatoshiReward();
  hideFullScreenLock();
  hasGameStatus = true;
  MahjongBoard::instance->setPlayerIsReady();
  co_await engine::seconds(resumeGamePause);
}

engine::Routine PlayFabHUB::action_new_game(engine::Json currentGameAction) {
  const engine::Json& tiles = getJSONarray(currentGameAction, "board");
  serverGameID = getJSONulong(currentGameAction, "gameID");
  const std::optional<std::string> tutorialLesson = getJSONstring(currentGameAction, "tutorialLesson");
  shuffleCost = getJSONulong(currentGameAction, "shuffleCost");
  // The id is stored before the waits for consent and ads below. If the app closes during one of
  // them, a later resume of this board matches the id and starts from an empty pair list.
  forgetStoredBoard(low32(serverGameID));
  const bool rookie = getJSONbool(currentGameAction, "rookie");
  const bool greedyPig = getJSONbool(currentGameAction, "greedyPig");
  const std::int32_t gameNumber = getJSONint(currentGameAction, "gameNumber");
  const bool online = getJSONbool(currentGameAction, "online");
  auto& fraudDetection = engine::platform<services::FraudDetection>();
  fraudDetection.setValue("games_started", std::to_string(gameNumber));
  fraudDetection.setValue("online", online ? "True" : "False");
  // A board flagged greedyPig skips the consent question and the interstitial even when no
  // rewarded ad turns out to be cached and the offer below is not made.
  if (!rookie && !greedyPig) {
    // The presence of the key counts, not its value: a stored refusal ends the question just as a
    // stored consent does.
    if (!engine::platform<engine::KeyValueStore>().hasKey(adTargetingEnabledKey)) {
      engine::Routine consent = askAdConsent();
      co_await consent;
    }
    const engine::Ref<AdUnit> adUnit = AdsManager::instance ? AdsManager::instance->ShowInterstitialAd() : nullptr;
    if (adUnit) {
      // Bound first: g++ 12 destroys a capturing closure in a co_await expression twice.
      const engine::WaitUntil adClosed = engine::waitWhile([adUnit] { return adUnit && adUnit->showingAd; });
      co_await adClosed;
    }
  }
  MahjongBoard::instance->startNewGame(tiles);
  if (greedyPig && AdsManager::instance.aliveAnd(&AdsManager::HasRewardedCached)) {
    storeGreedyPigOffer(GreedyPigOffer::unanswered);
    engine::Routine offer = offerGreedyPig();
    co_await offer;
  }
  // offerGreedyPig lowers the lock itself so that its screen can be used; this call covers the
  // boards that had no offer.
  hideFullScreenLock();
  hasGameStatus = true;
  co_await engine::seconds(newGamePause);
  if (tutorialLesson && !tutorialLesson->empty()) MahjongBoard::instance->showTutorialLesson(*tutorialLesson);
  // Comes last, so the player is not marked ready until the ads, the offer, the pause and the call
  // for a tutorial lesson are over.
  MahjongBoard::instance->setPlayerIsReady();
  FBController::instance.ifAlive([&](FBController& facebook) { facebook.trackEvent("NEW_GAME", 0); });
}

// Waits only for the popup to close and does not read the answer.
engine::Routine PlayFabHUB::askAdConsent() {
  uiScreenRelevantAds->show();
  const engine::Ref<engine::GameObject> popup(uiScreenRelevantAds->gameObject());
  const engine::WaitUntil answered = engine::waitWhile([popup] { return popup && popup->activeSelf(); });
  co_await answered;
}

// The offer stays unanswered in the store until the ad has closed: a restart before then offers
// it again.
engine::Routine PlayFabHUB::offerGreedyPig() {
  co_await engine::seconds(greedyPigOfferDelay);
  const engine::Ref<UIScreenGreedyPig> offer = uiScreenGreedyPig;
  offer->show();
  // The lock goes down once the offer is on screen, because the wait below needs the player's
  // choice.
  hideFullScreenLock();
  const engine::WaitUntil chosen = engine::waitWhile([offer] { return offer && !offer->playerMadeAdsChoice; });
  co_await chosen;
  // If the screen is gone there was no choice, so the store keeps the offer as unanswered.
  if (!offer) co_return;
  if (!offer->playerChoseRewardedAd) {
    storeGreedyPigOffer(GreedyPigOffer::none);
    offer->onRewardedAdWatched(false);
    co_return;
  }
  // A rewarded ad was cached when the offer began, but the delay and the player's choice lie in
  // between, so there may be none to show now.
  const engine::Ref<AdUnit> adUnit = AdsManager::instance->ShowRewardedAd();
  if (!adUnit) {
    // Left open, the accepted offer would lead nowhere while play starts under it.
    engine::Log::info("piggy-bank offer: no rewarded ad showed; closing the offer");
    storeGreedyPigOffer(GreedyPigOffer::none);
    offer->onRewardedAdWatched(false);
    co_return;
  }
  const engine::WaitUntil adClosed = engine::waitWhile([adUnit] { return adUnit && adUnit->showingAd; });
  co_await adClosed;
  // Closing the ad is not enough: the unit must be an AdUnitRewarded with its reward granted. Any
  // other unit makes the cast null and counts as no reward.
  const auto* rewarded = dynamic_cast<const AdUnitRewarded*>(adUnit.get());
  const bool granted = rewarded && rewarded->rewardGranted;
  // Saved before the screen is told, so a restart from here on finds the final outcome: "taken"
  // brings the reward back on resume, "none" does nothing.
  storeGreedyPigOffer(granted ? GreedyPigOffer::taken : GreedyPigOffer::none);
  if (offer) offer->onRewardedAdWatched(granted);
}

void PlayFabHUB::resumeGreedyPigOffer(bool boardEnded) {
  switch (PlayerSettings::instance->getGreedyPigOffer()) {
    case GreedyPigOffer::taken:
      MahjongBoard::instance->resumeBitcoinTilesX3();
      return;
    case GreedyPigOffer::unanswered:
      // Started as a routine of its own instead of being awaited, so action_resume_game can go on
      // to lower the lock and mark the player ready while the offer waits for its moment.
      if (!boardEnded) startRoutine(offerGreedyPigAgain(serverGameID), "offerGreedyPigAgain");
      return;
    case GreedyPigOffer::none:
      return;
  }
}

// Takes the board's id by value and compares it with the live serverGameID. If the offer was for
// board 41 and a new game sets 42, the wait ends and nothing is shown.
engine::Routine PlayFabHUB::offerGreedyPigAgain(std::uint64_t gameID) {
  const auto sameBoard = [this, gameID] { return serverGameID == gameID; };
  const auto ready = [this] { return handedOverToPlay && AdsManager::instance.aliveAnd(&AdsManager::HasRewardedCached); };
  const engine::WaitUntil playing = engine::waitWhile([sameBoard, ready] { return sameBoard() && !ready(); });
  co_await playing;
  // The wait ends for either of two reasons, a changed board or a ready ad; only the second may
  // lead to the offer.
  if (!sameBoard()) co_return;
  engine::Routine offer = offerGreedyPig();
  co_await offer;
}

engine::Routine PlayFabHUB::action_(engine::Json) { co_await engine::seconds(unnamedActionPause); }
