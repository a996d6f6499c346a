/*
 * Applies the server's configuration to the hub, the ads manager and two screens, falling back to
 * defaults for missing values.
 */
#include "Source/AdsManager.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/SettingsScreen.h"
#include "Source/UI/UISocialSharing.h"

engine::Routine PlayFabHUB::action_get_config(engine::Json currentGameAction) {
  // Applies to calls sent from now on; -1 leaves them without a fixed revision.
  cloudScriptSpecificRevision = getJSONint(currentGameAction, "cloudScriptSpecificRevision", -1);
  // Left false, confirmStartUpReply would offer Retry.
  hasGameConfig = true;
  const bool enableBanners = getJSONbool(currentGameAction, "enableBanners", true);
  AdsManager::instance.ifAlive([&](AdsManager& ads) { ads.bannerAdsEnabled = enableBanners; });
  showGameInfo = getJSONbool(currentGameAction, "showGameInfo");
  settingsScreen->discordURL = getJSONstring(currentGameAction, "discordURL").value_or("");
  uiSocialSharing->whatsappMSG = getJSONstring(currentGameAction, "whatsappMSG").value_or("");
  uiSocialSharing->socialShareNagCount = getJSONint(currentGameAction, "socialShareNagCount");
  co_await engine::nextFrame();
}
