/*
 * Parses the input as wire JSON and calls six typed getters with each key the object holds, plus
 * two fixed ones, so readers meet values of types they don't expect. A JsonTypeError counts as a
 * proper refusal and the loop goes on, while another exception escapes and fails the run.
 */
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FuzzWireJson.h"
#include "Source/JsonGetters.h"

// Every typed reader on every key of a reply: a reader may refuse a type, never crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto value = fuzz::parseWireJson(fuzz::text(data, size));
  if (!value) return 0;
  const JsonGetters getters;
  // An array or a scalar still gets these two keys, so the readers also meet a value that is no
  // object.
  std::vector<std::string> keys{"", "missing"};
  if (value->is_object()) {
    for (const auto& item : value->items()) keys.push_back(item.key());
  }
  const std::vector<std::function<void(const std::string&)>> readers{
      [&](const std::string& key) { getters.getJSONObject(*value, key); },
      [&](const std::string& key) { getters.getJSONulong(*value, key); },
      [&](const std::string& key) { getters.getJSONint(*value, key, -1); },
      [&](const std::string& key) { getters.getJSONbool(*value, key); },
      [&](const std::string& key) { getters.getJSONstring(*value, key); },
      [&](const std::string& key) { getters.getJSONarray(*value, key); },
  };
  for (const std::string& key : keys) {
    for (const auto& read : readers) {
      try {
        read(key);
      } catch (const JsonTypeError&) {
      }
    }
  }
  return 0;
}
