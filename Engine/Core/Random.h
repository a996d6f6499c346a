#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The engine's random source: integers exclude the upper end, floats include both ends.
class Random {
 public:
  explicit Random(std::uint64_t seed = std::random_device{}()) : generator_(seed) {}

  void seed(std::uint64_t value) { generator_.seed(value); }
  int range(int minInclusive, int maxExclusive);
  float range(float minInclusive, float maxInclusive);
  float value() { return range(0.0f, 1.0f); }

  // The running engine's source; a fresh unseeded one when no engine runs.
  static Random& shared();
  // Lower-case hex of that many bytes from the system's entropy source, never from a seeded
  // game source: for identifiers and tokens.
  static std::string entropyHex(std::size_t bytes);

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
