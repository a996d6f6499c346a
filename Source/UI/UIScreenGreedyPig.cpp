/*
 * Leads the offer from show through a choice to the outcome of the ad. show clears the two choice
 * flags and puts up the offer panel; onAccept and onDeny set them, store the new count of declines
 * and report it. After acceptance, onRewardedAdWatched either closes the screen or swaps in the
 * granted panel, which acceptRewardAndDismiss closes.
 */
#include "Source/UI/UIScreenGreedyPig.h"

#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Json.h"
#include "Engine/Device/KeyValueStore.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"

namespace {

const std::string noInARowKey = "gpNoInARow";
constexpr std::int32_t silent = -1;

engine::KeyValueStore& store() { return engine::platform<engine::KeyValueStore>(); }

}  // namespace

void UIScreenGreedyPig::awake() {
  noInARow = store().getInt(noInARowKey, 0);
  // The scene leaves the offer active so that the count is read before the first new-game
  // request; it hides until a board offers it.
  gameObject().setActive(false);
}

void UIScreenGreedyPig::show() {
  gameObject().setActive(true);
  // Left uncleared, the flags of an earlier offer would read as an answer to this one.
  playerChoseRewardedAd = false;
  playerMadeAdsChoice = false;
  rewardOfferPanel->setActive(true);
  rewardGrantedPanel->setActive(false);
  noInARow = store().getInt(noInARowKey, 0);
}

void UIScreenGreedyPig::onAccept() {
  playerChoseRewardedAd = true;
  playerMadeAdsChoice = true;
  // The count is stored before sendChoice reads it, so an acceptance reports 0. The screen stays
  // up here, for the outcome of the ad.
  storeNoInARow(0);
  sendChoice(true);
}

void UIScreenGreedyPig::onDeny() {
  playerChoseRewardedAd = false;
  playerMadeAdsChoice = true;
  gameObject().setActive(false);
  // After two declines in a row, this one stores and reports 3.
  storeNoInARow(noInARow + 1);
  sendChoice(false);
}

void UIScreenGreedyPig::onRewardedAdWatched(bool watched) {
  if (!watched) {
    gameObject().setActive(false);
    return;
  }
  rewardOfferPanel->setActive(false);
  rewardGrantedPanel->setActive(true);
  MahjongBoard::instance->upgradeBitcoinTilesX3();
}

void UIScreenGreedyPig::acceptRewardAndDismiss() { gameObject().setActive(false); }

void UIScreenGreedyPig::storeNoInARow(std::int32_t count) {
  noInARow = count;
  store().setInt(noInARowKey, count);
  store().save();
}

void UIScreenGreedyPig::sendChoice(bool accepted) const {
  engine::Json parameters = engine::Json::object();
  parameters["eventName"] = "GREEDYPIG_CLOSE";
  parameters["accepted"] = accepted;
  parameters["noInARow"] = noInARow;
  PlayFabHUB::instance->executeCloudScript("CLIENT_EVENT", std::move(parameters), silent);
}
