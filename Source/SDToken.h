#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Json.h"

// One entry of a player's token inventory.
struct SDToken {
  std::int32_t tokenId = 0;
  std::string amount;

  void overwriteFrom(const engine::Json& object);
};
