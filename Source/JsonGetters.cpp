/*
 * Reads typed fields out of a JSON object under one rule: a missing key gives the default, while a
 * present value of the wrong type throws JsonTypeError. Each getter passes through find, which
 * separates missing from present, and then checks the stored type or, for strings, converts to
 * text. Nothing is coerced between types except in getJSONstring.
 */
#include "Source/JsonGetters.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <utility>

namespace {

using engine::Json;
using Type = Json::value_t;

const char* typeName(const Json& value) {
  switch (value.type()) {
    case Type::null: return "null";
    case Type::object: return "object";
    case Type::array: return "array";
    case Type::string: return "string";
    case Type::boolean: return "boolean";
    case Type::number_integer: return "signed integer";
    case Type::number_unsigned: return "unsigned integer";
    case Type::number_float: return "floating-point number";
    case Type::binary: return "binary";
    case Type::discarded: return "discarded";
  }
  return "unknown";
}

// The value under key, or nullptr when the key is missing.
const Json* find(const Json& obj, const std::string& key) {
  if (!obj.is_object()) {
    throw JsonTypeError("JSON key \"" + key + "\" read from " + typeName(obj) + ", not from an object");
  }
  const auto found = obj.find(key);
  return found == obj.end() ? nullptr : &*found;
}

const Json& expect(const Json& value, const std::string& key, std::initializer_list<Type> accepted,
                   const char* expected) {
  // Compares the stored type exactly, so the signed, unsigned and floating-point kinds do not
  // stand in for one another.
  for (const Type type : accepted) {
    if (value.type() == type) return value;
  }
  throw JsonTypeError("JSON key \"" + key + "\" holds " + typeName(value) + ", expected " + expected);
}

std::uint64_t unsignedValue(const Json& value, const std::string& key) {
  // The parser stores a non-negative whole number as unsigned, so 5 passes while -5 and 5.0 throw.
  return expect(value, key, {Type::number_unsigned}, "an unsigned integer").get<std::uint64_t>();
}

std::string floatText(double value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  // Gives the shortest text that reads back to the same double, such as 0.1. No terminator is
  // written, so the length comes from written.ptr.
  return std::string(text.data(), written.ptr);
}

std::string textForm(const Json& value) {
  switch (value.type()) {
    case Type::string: return value.get<std::string>();
    case Type::boolean: return value.get<bool>() ? "True" : "False";
    case Type::number_float: return floatText(value.get<double>());
    // Integers, arrays and objects become compact JSON. The replace handler substitutes invalid
    // UTF-8, where the default handler would throw.
    default: return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace

Json JsonGetters::getJSONObject(const Json& obj, const std::string& key, Json defaultValue) const {
  const Json* value = find(obj, key);
  // A key holding null returns null, not the default, so callers have to expect both.
  return value ? expect(*value, key, {Type::object, Type::null}, "an object or null") : std::move(defaultValue);
}

std::uint64_t JsonGetters::getJSONulong(const Json& obj, const std::string& key, std::uint64_t defaultValue) const {
  const Json* value = find(obj, key);
  return value ? unsignedValue(*value, key) : defaultValue;
}

std::int32_t JsonGetters::getJSONint(const Json& obj, const std::string& key, std::int32_t defaultValue) const {
  const Json* value = find(obj, key);
  // Larger values wrap instead of throwing: 4294967295 comes back as -1.
  return value ? low32(unsignedValue(*value, key)) : defaultValue;
}

bool JsonGetters::getJSONbool(const Json& obj, const std::string& key, bool defaultValue) const {
  const Json* value = find(obj, key);
  return value ? expect(*value, key, {Type::boolean}, "a boolean").get<bool>() : defaultValue;
}

std::optional<std::string> JsonGetters::getJSONstring(const Json& obj, const std::string& key,
                                                      std::optional<std::string> defaultValue) const {
  const Json* value = find(obj, key);
  if (!value) return defaultValue;
  if (value->is_null()) throw JsonTypeError("JSON key \"" + key + "\" holds null, expected a value with a text form");
  return textForm(*value);
}

const Json& JsonGetters::getJSONarray(const Json& obj, const std::string& key) const {
  // Static because a reference to it is returned. Otherwise the result points into obj and is
  // valid only as long as that value is.
  static const Json none;
  const Json* value = find(obj, key);
  return value ? expect(*value, key, {Type::array, Type::null}, "an array or null") : none;
}

// Keeps the low 32 bits and reads them as signed: 2^32 + 5 gives 5.
std::int32_t JsonGetters::low32(std::uint64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }
