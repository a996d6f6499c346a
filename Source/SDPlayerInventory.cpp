/*
 * Replaces a player's token lists from JSON, each list independently of the other. An absent key
 * keeps the old list, so tokens and their details can arrive in separate calls.
 */
#include "Source/SDPlayerInventory.h"

#include "Source/JsonGetters.h"
#include "Source/SDJsonFields.h"

namespace {

template <class Record>
void readList(const engine::Json& object, const char* key, std::optional<std::vector<Record>>& list) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  if (found->is_null()) {
    list.reset();
    return;
  }
  if (!found->is_array()) throw JsonTypeError(std::string("\"") + key + "\" holds " + found->type_name() + ", not a list");
  std::vector<Record> read;
  for (const engine::Json& element : *found) {
    // Each element starts from a default record, so keys it lacks take defaults, not values from
    // the old list.
    read.emplace_back().overwriteFrom(element);
  }
  // Assigned only after every element was read; a bad element throws and leaves the old list
  // whole.
  list = std::move(read);
}

}  // namespace

void SDPlayerInventory::overwriteFrom(const engine::Json& object) {
  SDJsonFields::requireObject(object, "the inventory");
  readList(object, "tokens", tokens);
  readList(object, "tokenDetails", tokenDetails);
}
