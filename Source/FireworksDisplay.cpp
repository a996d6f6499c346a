/*
 * Spawns a batch of inactive fireworks at random anchored positions and gives each a delayed
 * activation that tends to come later the higher its index. Sounds are played by a separate call,
 * which rotates the clip list to keep recent clips out of the next draw.
 */
#include "Source/FireworksDisplay.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/RectTransform.h"
#include "Source/AudioController.h"
#include "Source/DelayedActivation.h"

namespace {

constexpr float spreadX = 600;
constexpr float lowestY = -300;
constexpr float highestY = 900;
constexpr float fuseJitter = 0.2f;
// The clips played last that the next draw skips.
constexpr int recentClips = 2;

}  // namespace

void FireworksDisplay::awake() { instance = this; }

void FireworksDisplay::spawnFireworks(int count) {
  fireworks.clear();
  // A count of zero or less spawns nothing.
  const int n = std::min(count, maxFireworks);
  engine::Random& random = engine::Random::shared();
  for (int i = 0; i < n; ++i) {
    engine::GameObject& firework = fireworkPrefab.instantiate(gameObject());
    firework.setActive(false);
    if (auto* rt = engine::RectTransform::of(firework)) {
      rt->anchoredPosition = {random.range(-spreadX, spreadX), random.range(lowestY, highestY)};
    }
    if (auto* fuse = firework.getComponent<DelayedActivation>()) fuse->activateInSeconds(fuseTime(i));
    fireworks.emplace_back(firework);
  }
}

// With the default times, index 0 aims at 0.5 s and index 14 at 0.5 + 2 * 14 / 15, about 2.37 s.
// The jitter can swap neighbours, and the last clamp keeps the result within the two limits.
float FireworksDisplay::fuseTime(int index) const {
  const float spread = std::clamp(static_cast<float>(index) / static_cast<float>(maxFireworks), 0.0f, 1.0f);
  const float fuse = minFuseTime + (maxFuseTime - minFuseTime) * spread +
                     engine::Random::shared().range(-fuseJitter, fuseJitter);
  return std::clamp(fuse, minFuseTime, maxFuseTime);
}

void FireworksDisplay::playFireworkSFX() {
  if (fireworkSFX.empty()) {
    engine::Log::error("FireworksDisplay has no firework sounds");
    return;
  }
  // With two clips or fewer the draw is the first one, so two clips alternate.
  const int drawable = std::max(static_cast<int>(fireworkSFX.size()) - recentClips, 1);
  // The upper bound is excluded: five clips leave indices 0 to 2 to draw from.
  const auto index = static_cast<std::size_t>(engine::Random::shared().range(0, drawable));
  const std::shared_ptr<engine::AudioClip> clip = fireworkSFX[index];
  AudioController::instance.ifAlive([&](AudioController& audio) { audio.playAudioClip(clip, 1); });
  // The local shared pointer keeps the clip alive between the erase and the push.
  fireworkSFX.erase(fireworkSFX.begin() + static_cast<std::ptrdiff_t>(index));
  fireworkSFX.push_back(clip);
}
