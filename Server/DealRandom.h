#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace server {

// What a random stream is drawn for; keeps the streams of deals, shuffles and the prize wheel
// apart for the same numbers.
enum class RandomPurpose : std::uint64_t { deal = 1, shuffle = 2, wheelSeed = 3, wheelSpin = 4 };

// SplitMix64: the same numbers for the same seed and stream on every platform and standard
// library (the std distributions are not portable), which keeps deals reproducible.
class DealRandom {
 public:
  DealRandom(std::uint64_t seed, RandomPurpose purpose, std::initializer_list<std::uint64_t> stream)
      : state_(mix(seed) ^ mix(static_cast<std::uint64_t>(purpose))) {
    for (const std::uint64_t value : stream) state_ = mix(state_ ^ mix(value + 0x632be59bd9b4e019ULL));
  }

  std::uint64_t next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    return mix(state_);
  }

  // Uniform in [0, bound); bound must be positive.
  std::uint64_t below(std::uint64_t bound) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = next();
    while (value >= limit) value = next();
    return value % bound;
  }

  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(i)]);
  }

 private:
  static std::uint64_t mix(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
  }

  std::uint64_t state_;
};

}  // namespace server
