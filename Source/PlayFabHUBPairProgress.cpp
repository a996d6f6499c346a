/*
 * Turns the comma-separated pair text kept by PlayerSettings into numbers, and wraps them as the
 * JSON array that the game requests send as gameProgress.
 */
#include <charconv>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"

std::vector<std::int32_t> PlayFabHUB::getGamePairsList() const {
  const std::string stored = PlayerSettings::instance->getGamePairs();
  // A text without a comma, "7" as well as the empty one, counts as no progress.
  if (stored.find(',') == std::string::npos) return {};
  std::vector<std::int32_t> pairs;
  std::string_view rest = stored;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    std::int32_t index = 0;
    const auto [end, failure] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
    // Both tests are needed: "8x" parses as 8 but stops early, and the empty piece after "3,"
    // fails outright.
    if (failure != std::errc() || end != piece.data() + piece.size()) {
      // A damaged text must not stop the requests that carry it: it counts as no progress.
      engine::Log::error("stored pair progress \"" + stored + "\" is unreadable; sent as no progress");
      return {};
    }
    pairs.push_back(index);
    if (comma == std::string_view::npos) return pairs;
    rest.remove_prefix(comma + 1);
  }
}

engine::Json PlayFabHUB::getGamePairsJSON() const {
  engine::Json pairs = engine::Json::array();
  for (const std::int32_t index : getGamePairsList()) pairs.push_back(index);
  return pairs;
}
