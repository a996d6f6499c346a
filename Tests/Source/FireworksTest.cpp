// The fireworks display: how many go off, when, where and with which sound.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/UI/AudioSource.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFactory.h"
#include "GameWorld.h"
#include "Source/AudioController.h"
#include "Source/DelayedActivation.h"
#include "Source/FireworksDisplay.h"
#include "Source/PlayerSettings.h"
#include "Support/Harness.h"
#include "Support/RecordingAudioOutput.h"
#include "Support/TemporaryFolder.h"

namespace {

using testing_support::RecordingAudioOutput;

// The display on a canvas with the sound effects and the preferences they ask.
class FireworksTest : public ::testing::Test {
 protected:
  // The engine gets the store and the audio output before the scene loads, so the components built
  // in it can find both. The preferences are read afterwards, once the builder has set the
  // settings pointer.
  void SetUp() override {
    harness.engine().provide(std::make_shared<engine::KeyValueStore>(folder.path() / "prefs.sqlite"));
    harness.engine().provide<engine::AudioOutput>(audio);
    harness.loadScene([this](engine::Scene& scene) {
      engine::GameObject& services = scene.createObject("Services");
      settings = &services.addComponent<PlayerSettings>();
      auto& sound = scene.createObject("AudioController").addComponent<AudioController>();
      sound.audioSource = sound.gameObject().addComponent<engine::AudioSource>();
      engine::GameObject& canvas = engine::ui::createCanvas(scene, "Canvas").gameObject();
      display = &engine::ui::createRect(canvas, "Fireworks").gameObject().addComponent<FireworksDisplay>();
      // Stands in for a prefab asset: running it builds a fresh firework under the given parent.
      // DelayedActivation is the component that carries the fuse.
      display->fireworkPrefab = ObjectTemplate([](engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject& firework = engine::ui::createRect(parent, "Firework").gameObject();
        firework.addComponent<DelayedActivation>();
        return firework;
      });
    });
    settings->loadPlayerPrefs();
  }

  // Replaces the whole list, so a test can switch clips midway. The order of the names matters,
  // because the display draws by position in this list.
  void useClips(const std::vector<std::string>& names) {
    display->fireworkSFX.clear();
    for (const std::string& name : names) display->fireworkSFX.push_back(audio->loadClip(name));
  }
  // Reads the display's live list, which playFireworkSFX reorders, so two calls around a bang show
  // its effect.
  std::vector<std::string> clipOrder() const {
    std::vector<std::string> names;
    for (const auto& clip : display->fireworkSFX) names.push_back(clip->name());
    return names;
  }
  // Returns the display's children in child order, which the fuse test takes as spawn order.
  // Fireworks of earlier spawns count too as long as they remain children.
  std::vector<engine::GameObject*> fireworks() const {
    std::vector<engine::GameObject*> found;
    for (std::size_t i = 0; i < display->gameObject().childCount(); ++i) found.push_back(&display->gameObject().child(i));
    return found;
  }

  // Declared before the harness and therefore destroyed after it: the engine's preference store
  // keeps its file in this folder.
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness{3};
  std::shared_ptr<RecordingAudioOutput> audio = std::make_shared<RecordingAudioOutput>();
  PlayerSettings* settings = nullptr;
  FireworksDisplay* display = nullptr;
};

// The spawn of zero leaves no children behind, so the 15 counted afterwards all come from the
// request for 40.
TEST_F(FireworksTest, ASpawnMakesAtMostFifteenAndNoneForZero) {
  useClips({"P", "Q", "R"});
  display->spawnFireworks(0);
  EXPECT_TRUE(fireworks().empty());
  display->spawnFireworks(40);
  EXPECT_EQ(fireworks().size(), 15u);
}

TEST_F(FireworksTest, FusesRiseThroughTheSpawnAndEachFireworkGoesOffOnceWithABang) {
  useClips({"P", "Q", "R", "S"});
  display->spawnFireworks(15);
  const std::vector<engine::GameObject*> made = fireworks();
  // -1 marks a firework that has not gone off yet; any left at the end fails the check for times
  // of at least 0.
  std::vector<double> wentOff(made.size(), -1);
  for (engine::GameObject* firework : made) {
    EXPECT_FALSE(firework->activeSelf());
    const engine::Vector2 place = engine::RectTransform::of(*firework)->anchoredPosition;
    EXPECT_GE(place.x, -600);
    EXPECT_LE(place.x, 600);
    // Heights are not centred on the anchor: -300 to 900 has its middle at 300, while x spreads
    // evenly around 0.
    EXPECT_GE(place.y, -300);
    EXPECT_LE(place.y, 900);
  }
  const double spawnedAt = engine::Time::time();
  // Three seconds outlast the latest fuse accepted below, 2.5 seconds plus a frame.
  while (engine::Time::time() < spawnedAt + 3) {
    harness.frames(1);
    for (std::size_t i = 0; i < made.size(); ++i) {
      // Only the first frame that finds the firework active is recorded; later frames see a time
      // of 0 or more and leave it.
      if (wentOff[i] < 0 && made[i]->activeSelf()) wentOff[i] = engine::Time::time() - spawnedAt;
    }
  }
  const double frame = testing_support::Harness::frameTime;
  // Activation is only noticed between frames, so each bound gets one frame of slack.
  EXPECT_GE(wentOff.front(), 0.5 - frame);
  EXPECT_LE(wentOff.front(), 0.7 + frame);
  EXPECT_GE(wentOff.back(), 2.17 - frame);
  EXPECT_LE(wentOff.back(), 2.5 + frame);
  for (const double time : wentOff) EXPECT_GE(time, 0);
  EXPECT_EQ(audio->played.size(), 15u);
}

// A played clip moves to the back of the list, so the last two of five places hold the latest
// sounds and a draw has the first three to choose from.
TEST_F(FireworksTest, TheTwoSoundsHeardLastAreNeverDrawnNext) {
  useClips({"P", "Q", "R", "S", "T"});
  std::vector<std::string> heard;
  for (int bang = 0; bang < 40; ++bang) {
    // Copied before the bang, because playing reorders the list.
    const std::vector<std::string> before = clipOrder();
    display->playFireworkSFX();
    const std::string played = audio->played.back().name;
    EXPECT_NE(played, before[3]);
    EXPECT_NE(played, before[4]);
    EXPECT_EQ(clipOrder().back(), played);
    heard.push_back(played);
  }
  // Starts at 2 so that both earlier bangs exist; this checks the rule on the sounds themselves,
  // apart from the list order.
  for (std::size_t i = 2; i < heard.size(); ++i) {
    EXPECT_NE(heard[i], heard[i - 1]);
    EXPECT_NE(heard[i], heard[i - 2]);
  }
}

// With three clips, holding back two leaves one choice: P plays and the list becomes Q, R, P, so Q
// is next. Two clips cannot spare both, yet the same sound still does not repeat. The recorder
// keeps its entries across useClips, hence ten names.
TEST_F(FireworksTest, ThreeSoundsCycleInListOrderAndTwoAlternate) {
  useClips({"P", "Q", "R"});
  for (int bang = 0; bang < 6; ++bang) display->playFireworkSFX();
  useClips({"A", "B"});
  for (int bang = 0; bang < 4; ++bang) display->playFireworkSFX();
  EXPECT_EQ(audio->names(), (std::vector<std::string>{"P", "Q", "R", "P", "Q", "R", "A", "B", "A", "B"}));
}

TEST_F(FireworksTest, WithTheSoundOffFireworksGoOffSilentlyAndTheSoundsStillRotate) {
  settings->setSoundEnabled(false);
  useClips({"P", "Q", "R"});
  display->spawnFireworks(3);
  harness.advance(3);
  for (engine::GameObject* firework : fireworks()) EXPECT_TRUE(firework->activeSelf());
  EXPECT_TRUE(audio->played.empty());
  EXPECT_EQ(clipOrder(), (std::vector<std::string>{"P", "Q", "R"})) << "three bangs rotate three clips once round";
}

// "spawn_fireworks" through the game scene's hub and display.
class SpawnFireworksActionTest : public ::testing::Test {
 protected:
  game_world::HeldBackend backend;
  game_world::GameWorld world{backend.transport(), {}};
};

TEST_F(SpawnFireworksActionTest, TheActionSpawnsItsCountFiveWithoutOneAndFifteenAtMost) {
  world.loadGameScene();
  // Clears the display, runs the action and counts the children. It destroys from the last index
  // down, so the remaining indexes stay valid even if children leave at once.
  const auto spawned = [&](const engine::Json& action) {
    for (std::size_t i = FireworksDisplay::instance->gameObject().childCount(); i > 0; --i) {
      engine::GameObject::destroy(&FireworksDisplay::instance->gameObject().child(i - 1));
    }
    // A frame passes before the spawn so that the count holds new fireworks only.
    world.harness.frames(1);
    world.hub().startRoutine("action_spawn_fireworks", action);
    // Counted with no frame in between, so the action has to spawn within the startRoutine call
    // itself.
    return FireworksDisplay::instance->gameObject().childCount();
  };
  EXPECT_EQ(spawned({{"actionName", "spawn_fireworks"}}), 5u);
  EXPECT_EQ(spawned({{"actionName", "spawn_fireworks"}, {"fireworkCount", 100u}}), 15u);
  EXPECT_EQ(spawned({{"actionName", "spawn_fireworks"}, {"fireworkCount", 2u}}), 2u);
}

}  // namespace
