/*
 * Puts the game scene together in two passes: build() has each area make its objects, then link()
 * sets the references that cross from one area to another. The order of the build calls matters,
 * because an area dereferences members that earlier ones filled: the shell's canvas comes first,
 * then the hub with its balance bar.
 */
#include "Scenes/GameSceneBuilder.h"

#include "Engine/Core/Engine.h"
#include "Services/BuildSettings.h"
#include "Source/MahjongBoard.h"
#include "Source/Bootstrap.h"
#include "Source/PlayFabHUB.h"
#include "Source/RewardController.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/TMPHyperlink.h"
#include "Source/UI/UIScreenGameInfo.h"
#include "Source/UI/UIServerMessage.h"

void GameSceneBuilder::build() {
  buildShell();
  const BoardArea board = buildBoard(*canvas_);
  board_ = board.board;
  rewardController_ = board.rewardController;
  buildHub();
  buildEndOfBoard();
  buildPrizeWheelIcon();
  buildCashOut();
  buildMenu();
  buildAds();
  buildPrizeWheel();
  link();
}

void GameSceneBuilder::link() {
  // Copied before anything else, because the policy links below and linkCashOut() read the hub's
  // settings.
  if (const auto* settings = engine::findPlatform<services::BuildSettings>()) {
    hub_->theSettings = *settings;
  }
  policyLinks_->privacyURL = hub_->theSettings.privacyURL;
  policyLinks_->termsURL = hub_->theSettings.termsURL;
  hub_->uiServerMessage = uiServerMessage_;
  hub_->testVersionInfo = testVersionInfo_;
  linkHub();
  linkBoard();
  linkEndOfBoard();
  linkCashOut();
  linkMenu();
  linkOffers();
  linkPrizeWheel();

  bootstrap_->loadingScreen = loadingScreen_;
  bootstrap_->progressBar = progressBar_;
  bootstrap_->uiScreenGameInfo = uiScreenGameInfo_;
  bootstrap_->uiServerMessage = uiServerMessage_;
}
