/*
 * Fills the settings panel from stored values and passes the player's changes on. show refreshes
 * before it activates the object, so the panel never opens with old values. The switches and the
 * hint delay go through PlayerSettings, while the table background is read and written here in the
 * key-value store and then handed to the board.
 */
#include "Source/UI/SettingsScreen.h"

#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/KeyValueStore.h"
#include "Source/AudioController.h"
#include "Source/CircularToggle.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/LinkOpener.h"

namespace {

const std::string tableSkinKey = "tableSkin";
// Used when no background is stored; it shows as selected only if a child of tableSkinsGroup has
// this name.
const std::string defaultTableSkin = "meadow";
const std::string adTargetingEnabledKey = "adTargetingEnabled";

engine::KeyValueStore& store() { return engine::platform<engine::KeyValueStore>(); }

}  // namespace

void SettingsScreen::show() {
  refreshSettings();
  gameObject().setActive(true);
}

void SettingsScreen::hide() { gameObject().setActive(false); }

void SettingsScreen::refreshSettings() {
  versionText->text = "V" + engine::platform<engine::Application>().version();
  playfabID->text = PlayFabHUB::instance->playerPlayFabId;
  const PlayerSettings& settings = *PlayerSettings::instance;
  soundEnabledToggle->setIsOnWithoutNotify(settings.soundEnabled);
  vibrateEnabledToggle->setIsOnWithoutNotify(settings.vibrateEnabled);
  notificationsToggle->setIsOnWithoutNotify(settings.notificationsEnabled);
  adTargetingToggle->setIsOnWithoutNotify(settings.adTargetingEnabled);
  hintTimeToggle->setValue(settings.hintTime);
  // Only once the player has answered the consent popup.
  adTargetingToggle->gameObject().setActive(store().hasKey(adTargetingEnabledKey));
  showTableSkin(store().getString(tableSkinKey, defaultTableSkin));
  discordPanel->setActive(!discordURL.empty());
}

// Switches on the child with this name and leaves its siblings alone; an unknown name changes
// nothing.
void SettingsScreen::showTableSkin(const std::string& skinName) const {
  for (std::size_t i = 0; i < tableSkinsGroup->childCount(); ++i) {
    engine::GameObject& child = tableSkinsGroup->child(i);
    if (child.name() != skinName) continue;
    if (auto* toggle = child.getComponent<engine::Toggle>()) toggle->setIsOnWithoutNotify(true);
  }
}

void SettingsScreen::toggleSoundEnabled(bool enabled) {
  PlayerSettings::instance->setSoundEnabled(enabled);
  if (enabled) AudioController::instance->play("uiButton");
}

void SettingsScreen::toggleVibrateEnabled(bool enabled) {
  PlayerSettings::instance->setVibrateEnabled(enabled);
  if (enabled) PlayFabHUB::instance->playLightHaptic();
}

void SettingsScreen::toggleNotificationsEnabled(bool enabled) {
  PlayerSettings::instance->setNotificationsEnabled(enabled);
}

void SettingsScreen::toggleAdTargetingEnabled(bool enabled) { PlayerSettings::instance->setAdTargetingEnabled(enabled); }

void SettingsScreen::toggleHintTime() {
  hintTimeToggle->onPress();
  // Read after the press, so the value stored is the one the press led to.
  PlayerSettings::instance->setHintTime(hintTimeToggle->getValue());
}

void SettingsScreen::toggleTableBG(const engine::Toggle& toggle) {
  // A toggle going off is ignored, so only the background being switched on is stored.
  if (!toggle.isOn()) return;
  // The object's name is the stored value: after renaming a child, a choice saved under the old
  // name no longer finds it.
  const std::string& name = toggle.gameObject().name();
  store().setString(tableSkinKey, name);
  store().save();
  MahjongBoard::instance->setTableSkin(name);
}

// Only stores the link; the panel appears or disappears at the next refreshSettings.
void SettingsScreen::setDiscordURL(std::string url) { discordURL = std::move(url); }

void SettingsScreen::joinDiscord() {
  LinkOpener::open(discordURL);
}
