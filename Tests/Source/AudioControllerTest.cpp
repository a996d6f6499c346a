/*
 * Checks how AudioController turns effect keys, clips and delayed requests into one-shots, judged
 * by what reaches a recording output rather than by the controller's own state. The fixture
 * provides that output before it loads a scene with settings and controller on one object, links
 * three clips and switches sound on. Tests then make their calls, advance the harness clock where
 * delays matter and look at what was recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/AudioOutput.h"
#include "Engine/UI/AudioSource.h"
#include "Source/AudioController.h"
#include "Source/PlayerSettings.h"
#include "Support/Harness.h"
#include "Support/RecordingAudioOutput.h"

namespace {

using Played = std::vector<std::pair<std::string, float>>;

class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.engine().provide<engine::AudioOutput>(output);
    harness.loadScene([this](engine::Scene& scene) {
      auto& object = scene.createObject("AudioController");
      settings = &object.addComponent<PlayerSettings>();
      audio = &object.addComponent<AudioController>();
      audio->audioSource = object.addComponent<engine::AudioSource>();
      audio->gameWin = output->loadClip("gameWin");
      audio->tileTap = output->loadClip("tileTap");
      audio->gameSatoshiSaved = output->loadClip("gameSatoshiSaved");
    });
    settings->soundEnabled = true;
  }

  // Each one-shot that reached the device: its clip and volume.
  Played played() const {
    Played heard;
    for (const auto& sound : output->played) heard.emplace_back(sound.name, sound.volume);
    return heard;
  }

  testing_support::Harness harness;
  std::shared_ptr<testing_support::RecordingAudioOutput> output = std::make_shared<testing_support::RecordingAudioOutput>();
  PlayerSettings* settings = nullptr;
  AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, PlaysEffectsByKeyAtTheCallersScaleAndOverlapsThem) {
  EXPECT_EQ(AudioController::instance.get(), audio);
  audio->play("gameWin", 0.9f);
  audio->play("tileTap");
  audio->play("tileTap");
  audio->play("gameApplause");
  audio->play("noSuchEffect");
  audio->playAudioClip(output->loadClip("firework"), 0.5f);
  // Five plays by key leave three records: gameApplause has no clip linked in the fixture and
  // noSuchEffect has none either, so both pass silently. An omitted scale counts as 1.
  EXPECT_EQ(played(), (Played{{"gameWin", 0.9f}, {"tileTap", 1}, {"tileTap", 1}, {"firework", 0.5f}}));
}

TEST_F(AudioControllerTest, TheSoundPreferenceSilencesEverythingAndArrangesNothing) {
  settings->soundEnabled = false;
  audio->play("gameWin");
  audio->playAudioClip(output->loadClip("firework"));
  audio->playDelayed_gameSatoshiSaved(0.5f);
  EXPECT_FALSE(audio->isInvoking("play_gameSatoshiSaved"));
  harness.advance(1);
  EXPECT_TRUE(output->played.empty());
}

TEST_F(AudioControllerTest, DelayedSatoshiSoundsFireEachAfterItsDelayUnlessSoundWentOff) {
  audio->playDelayed_gameSatoshiSaved(0.5f);
  audio->playDelayed_gameSatoshiSaved(1.0f);
  audio->playDelayed_gameSatoshiSaved(2.0f);
  harness.advance(0.45);
  EXPECT_TRUE(output->played.empty());
  // The clock now stands at 1.05, past the delays of 0.5 and 1.0 but short of 2.0.
  harness.advance(0.6);
  EXPECT_EQ(played(), (Played{{"gameSatoshiSaved", 1}, {"gameSatoshiSaved", 1}}));

  // The third request is still pending here; the preference counts again when it falls due at 2.0,
  // so nothing is added by 2.55.
  settings->soundEnabled = false;
  harness.advance(1.5);
  EXPECT_EQ(output->played.size(), 2u);
}

}  // namespace
