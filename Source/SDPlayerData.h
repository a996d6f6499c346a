#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Json.h"

// The token service's player record.
struct SDPlayerData {
  std::string uniqueId;
  std::string username;
  std::string playerId;
  std::int32_t id = 0;
  std::string lastSeen;
  // Address of the player's picture.
  std::string image;

  // Overwrites the fields whose keys the object holds; JsonTypeError on a wrong type.
  void overwriteFrom(const engine::Json& object);
};
