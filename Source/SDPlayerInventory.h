#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Json.h"
#include "Source/SDToken.h"
#include "Source/SDTokenDetails.h"

// A player's tokens and the details of each.
struct SDPlayerInventory {
  std::optional<std::vector<SDToken>> tokens;
  std::optional<std::vector<SDTokenDetails>> tokenDetails;

  // A list given as JSON null becomes absent; a given list replaces the old one whole.
  void overwriteFrom(const engine::Json& object);
};
