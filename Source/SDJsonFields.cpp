/*
 * Reads single fields out of JSON objects with strict type checks. Each reader looks its key up
 * through member, leaves the field alone when the key is absent, and assigns only after the value
 * has passed its checks, so a throw never leaves that field half changed.
 */
#include "Source/SDJsonFields.h"

#include <limits>

#include "Source/JsonGetters.h"

namespace {

// The pointer refers into the object and is valid only while that object lives unchanged; null
// means the key is absent.
const engine::Json* member(const engine::Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

JsonTypeError wrongType(const char* key, const engine::Json& value, const char* expected) {
  return JsonTypeError(std::string("\"") + key + "\" holds " + value.type_name() + ", not " + expected);
}

}  // namespace

void SDJsonFields::requireObject(const engine::Json& value, const std::string& record) {
  if (!value.is_object()) throw JsonTypeError(record + " is " + value.type_name() + ", not an object");
}

void SDJsonFields::readText(const engine::Json& object, const char* key, std::string& field) {
  const engine::Json* value = member(object, key);
  if (!value) return;
  // A present JSON null is not a string, so it throws where an absent key would be skipped.
  if (!value->is_string()) throw wrongType(key, *value, "text");
  field = value->get<std::string>();
}

void SDJsonFields::readInt(const engine::Json& object, const char* key, std::int32_t& field) {
  const engine::Json* value = member(object, key);
  if (!value) return;
  constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
  constexpr auto highest = std::numeric_limits<std::int32_t>::max();
  // The JSON type keeps unsigned and signed numbers apart, and parsed non-negative numbers arrive
  // as unsigned. The range is tested at 64 bits before narrowing: 2147483647 fits, while
  // 2147483648 falls through to the throw.
  if (value->type() == engine::Json::value_t::number_unsigned) {
    const auto number = value->get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(highest)) {
      field = static_cast<std::int32_t>(number);
      return;
    }
  } else if (value->type() == engine::Json::value_t::number_integer) {
    const auto number = value->get<std::int64_t>();
    if (number >= lowest && number <= highest) {
      field = static_cast<std::int32_t>(number);
      return;
    }
  }
  // Fractions, text and null also end here; even 1.0 is refused, being stored as a floating-point
  // number.
  throw wrongType(key, *value, "a 32-bit integer");
}
