#include "Engine/Core/Random.h"

#include "Engine/Core/Engine.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
  return distribution(generator_);
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Draw on a 2^24 grid so that both ends are reachable.
  constexpr std::uint32_t steps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> distribution(0, steps);
  const float unit = static_cast<float>(distribution(generator_)) / static_cast<float>(steps);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

Random& Random::shared() { return Engine::current().random(); }

}  // namespace engine
