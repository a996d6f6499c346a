#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Json.h"

// Reads the token service's records field by field: a key that is absent keeps the field as it
// was, a present key must hold the field's type, otherwise JsonTypeError. Integers must fit
// a 32-bit signed field.
class SDJsonFields {
 public:
  // JsonTypeError unless `value` is a JSON object.
  static void requireObject(const engine::Json& value, const std::string& record);
  static void readText(const engine::Json& object, const char* key, std::string& field);
  static void readInt(const engine::Json& object, const char* key, std::int32_t& field);
};
