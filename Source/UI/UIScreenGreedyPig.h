#pragma once

#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

// The piggy-bank offer at the start of a board: a rewarded ad for triple satoshis. It records
// the player's choice, counts the declines in a row and reports every choice to the server;
// the new-game action waits for the choice and plays the ad.
class UIScreenGreedyPig : public engine::Component {
 public:
  bool playerChoseRewardedAd = false;
  bool playerMadeAdsChoice = false;
  engine::Ref<engine::GameObject> rewardOfferPanel;
  engine::Ref<engine::GameObject> rewardGrantedPanel;
  // Declines in a row, mirrored in the preference "gpNoInARow".
  std::int32_t noInARow = 0;

  // Reads the stored count and hides the offer.
  void awake() override;

  void show();
  void onAccept();
  void onDeny();
  // Without the reward the offer closes; with it the board pays three times.
  void onRewardedAdWatched(bool watched);
  void acceptRewardAndDismiss();

 private:
  void storeNoInARow(std::int32_t count);
  void sendChoice(bool accepted) const;
};
