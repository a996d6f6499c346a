/*
 * Both range overloads draw from the seeded generator, so their results depend on the seed and the
 * order of calls; entropyHex leaves that sequence untouched.
 */
#include "Engine/Core/Random.h"

#include <vector>

#include "Engine/Core/Engine.h"
#include "Shared/Hex.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  // An empty range returns its lower end without advancing the generator.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
  return distribution(generator_);
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Draw on a 2^24 grid so that both ends are reachable.
  constexpr std::uint32_t steps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> distribution(0, steps);
  // A draw of 8388608 gives 0.5, so range(2, 4) returns 3.
  const float unit = static_cast<float>(distribution(generator_)) / static_cast<float>(steps);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

Random& Random::shared() { return Engine::current().random(); }

std::string Random::entropyHex(std::size_t bytes) {
  std::random_device entropy;
  std::vector<unsigned char> drawn(bytes);
  // One device draw per byte, keeping its low eight bits.
  for (unsigned char& byte : drawn) byte = static_cast<unsigned char>(entropy() & 0xffu);
  return hex::encode(drawn);
}

}  // namespace engine
