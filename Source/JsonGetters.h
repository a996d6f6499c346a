#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Core/Json.h"

// A present key whose value has another JSON type than the reader expects, or a read from
// something that is not a JSON object. The message names the key and the type found.
class JsonTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The typed readers of everything the server sends. A missing key answers the default; a
// present key must hold the expected type (JSON null included), otherwise JsonTypeError.
// Integers are unsigned JSON numbers only: a signed or floating-point number is a type error.
// "None" results: JSON null for the object and array readers, std::nullopt for the text reader.
class JsonGetters {
 public:
  // An object, or JSON null when the key holds null.
  engine::Json getJSONObject(const engine::Json& obj, const std::string& key,
                             engine::Json defaultValue = nullptr) const;
  std::uint64_t getJSONulong(const engine::Json& obj, const std::string& key, std::uint64_t defaultValue = 0) const;
  // The unsigned value's low 32 bits as a signed integer; only the default may be negative.
  std::int32_t getJSONint(const engine::Json& obj, const std::string& key, std::int32_t defaultValue = 0) const;
  bool getJSONbool(const engine::Json& obj, const std::string& key, bool defaultValue = false) const;
  // Text as it stands; any other non-null value as its text form: integers in decimal,
  // booleans "True" and "False", objects and arrays as compact JSON, floating-point numbers in
  // their shortest round-trip form.
  std::optional<std::string> getJSONstring(const engine::Json& obj, const std::string& key,
                                           std::optional<std::string> defaultValue = std::nullopt) const;
  // An array, or JSON null when the key is missing or holds null; it refers into `obj`.
  const engine::Json& getJSONarray(const engine::Json& obj, const std::string& key) const;

  // The low 32 bits read as signed, as getJSONint answers them.
  static std::int32_t low32(std::uint64_t value);
};
