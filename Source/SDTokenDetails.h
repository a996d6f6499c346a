#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Json.h"
#include "Source/SDTokenProperties.h"

// The details of one token.
struct SDTokenDetails {
  std::int32_t templateId = 0;
  std::optional<SDTokenProperties> props;
  std::int32_t id = 0;
  std::string name;

  void overwriteFrom(const engine::Json& object);
  // The highest Level of the groups present, and at least 1.
  std::int32_t getLevel() const;
};
