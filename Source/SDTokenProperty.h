#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Json.h"

// One property group of a token.
struct SDTokenProperty {
  std::int32_t Level = 0;
  std::string description;

  void overwriteFrom(const engine::Json& object);
};
