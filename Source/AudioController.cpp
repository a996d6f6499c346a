/*
 * Turns a sound key into a one-shot on the shared audio source. The constructor registers the
 * methods that are invoked by name, and awake fills the key table. Playback then runs from play
 * through playAudioClip, and both check the sound preference.
 */
#include "Source/AudioController.h"

#include <utility>

#include "Engine/Core/Log.h"
#include "Source/PlayerSettings.h"

AudioController::AudioController() {
  defineMethod("play_gameSatoshiSaved", &AudioController::play_gameSatoshiSaved);
  defineMethod("audioVolumeTest", &AudioController::audioVolumeTest);
}

void AudioController::awake() {
  instance = this;
  const std::pair<const char*, const std::shared_ptr<engine::AudioClip>*> clips[] = {
      {"gameApplause", &gameApplause},
      {"gameDeal", &gameDeal},
      {"gameLose", &gameLose},
      {"gameSatoshiFound", &gameSatoshiFound},
      {"gameSatoshiSaved", &gameSatoshiSaved},
      {"gameWin", &gameWin},
      {"gameWinCoins", &gameWinCoins},
      {"gameWinCoinsSaved", &gameWinCoinsSaved},
      {"uiButton", &uiButton},
      {"uiNewGame", &uiNewGame},
      {"tileTap", &tileTap},
      {"tileMatch", &tileMatch},
      {"tileClick", &tileClick},
  };
  // Copies the pointers once, so a clip field changed after awake does not reach play.
  for (const auto& [key, clip] : clips) audioClips[key] = *clip;
}

void AudioController::play(const std::string& sfx, float volumeScale) {
  if (!soundEnabled()) return;
  const auto found = audioClips.find(sfx);
  if (found == audioClips.end()) {
    engine::Log::error("AudioController: no sound effect named " + sfx);
    return;
  }
  // A known key with no clip assigned stays silent without a log line, unlike an unknown key.
  if (found->second) playAudioClip(found->second, volumeScale);
}

void AudioController::playDelayed_gameSatoshiSaved(float delay) {
  // The preference is checked now and again when the delay ends, so switching sound off in between
  // still silences it.
  if (soundEnabled()) invoke("play_gameSatoshiSaved", delay);
}

void AudioController::play_gameSatoshiSaved() { play("gameSatoshiSaved", 1); }

void AudioController::playAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale) {
  if (soundEnabled()) audioSource->playOneShot(clip, androidVolumeFix * volumeScale);
}

bool AudioController::soundEnabled() { return PlayerSettings::instance.aliveAnd(&PlayerSettings::soundEnabled); }

void AudioController::audioVolumeTest() {
  audioSource->volume = 1;
  // Schedules itself again, so once called it puts the volume back to 1 every 15 seconds.
  invoke("audioVolumeTest", 15);
}
