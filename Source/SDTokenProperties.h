#pragma once

#include <optional>

#include "Engine/Core/Json.h"
#include "Source/SDTokenProperty.h"

// A token's three property groups, each possibly absent.
struct SDTokenProperties {
  std::optional<SDTokenProperty> inherited;
  std::optional<SDTokenProperty> mutable_;
  std::optional<SDTokenProperty> immutable;

  // A group given as JSON null becomes absent.
  void overwriteFrom(const engine::Json& object);
};
