#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

class CircularToggle;

// The settings panel: switches stored in the player preferences, the hint delay, the table
// background, the community link, and the version and account id.
class SettingsScreen : public engine::Component {
 public:
  engine::Ref<engine::Toggle> soundEnabledToggle;
  engine::Ref<engine::Toggle> vibrateEnabledToggle;
  engine::Ref<engine::Toggle> notificationsToggle;
  engine::Ref<engine::Toggle> adTargetingToggle;
  engine::Ref<CircularToggle> hintTimeToggle;
  // One toggle per table background; each child is named after its background.
  engine::Ref<engine::GameObject> tableSkinsGroup;
  engine::Ref<engine::Text> playfabID;
  engine::Ref<engine::Text> versionText;
  engine::Ref<engine::GameObject> discordPanel;
  std::string discordURL;

  void show();
  void hide();
  // Shows what is stored without running the toggles' change handlers.
  void refreshSettings();
  void toggleSoundEnabled(bool enabled);
  void toggleVibrateEnabled(bool enabled);
  void toggleNotificationsEnabled(bool enabled);
  void toggleAdTargetingEnabled(bool enabled);
  void toggleHintTime();
  void toggleTableBG(const engine::Toggle& toggle);
  void setDiscordURL(std::string url);
  void joinDiscord();

 private:
  void showTableSkin(const std::string& skinName) const;
};
