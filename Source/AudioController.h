/*
 * Declares the sound player with one field per clip and a map from key to clip. Callers use play
 * with a key, or playAudioClip with a clip they already hold.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/AudioClip.h"
#include "Engine/UI/AudioSource.h"

// Plays the game's short sound effects by key, all silent while the sound preference is off.
class AudioController : public engine::Component {
 public:
  static inline engine::Ref<AudioController> instance;

  engine::Ref<engine::AudioSource> audioSource;
  // The clip fields must be set before awake, which files them in the map under their own field
  // names.
  std::shared_ptr<engine::AudioClip> gameApplause;
  std::shared_ptr<engine::AudioClip> gameDeal;
  std::shared_ptr<engine::AudioClip> gameLose;
  std::shared_ptr<engine::AudioClip> gameSatoshiFound;
  std::shared_ptr<engine::AudioClip> gameSatoshiSaved;
  std::shared_ptr<engine::AudioClip> gameWin;
  std::shared_ptr<engine::AudioClip> gameWinCoins;
  std::shared_ptr<engine::AudioClip> gameWinCoinsSaved;
  std::shared_ptr<engine::AudioClip> tileClick;
  std::shared_ptr<engine::AudioClip> tileMatch;
  std::shared_ptr<engine::AudioClip> tileTap;
  std::shared_ptr<engine::AudioClip> uiButton;
  std::shared_ptr<engine::AudioClip> uiNewGame;

  AudioController();
  void awake() override;

  void play(const std::string& sfx, float volumeScale = 1);
  void playDelayed_gameSatoshiSaved(float delay);
  void play_gameSatoshiSaved();
  // Skips the key lookup, so the clip need not be in the map, but still obeys the sound
  // preference.
  void playAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale = 1);

 private:
  static bool soundEnabled();
  void audioVolumeTest();

  // Multiplies the volumeScale of the clips played; 1 leaves it unchanged.
  float androidVolumeFix = 1;
  // Empty until awake, so an earlier play with sound on logs an unknown key.
  std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClips;
};
