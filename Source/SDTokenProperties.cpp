/*
 * Merges the three property groups of a token from JSON, treating each group alone.
 */
#include "Source/SDTokenProperties.h"

#include "Source/SDJsonFields.h"

namespace {

void readGroup(const engine::Json& object, const char* key, std::optional<SDTokenProperty>& group) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  if (found->is_null()) {
    group.reset();
    return;
  }
  // Works on a copy of the present group, or on defaults if there is none, so keys left out keep
  // their values and a throw leaves the group as it was.
  SDTokenProperty read = group.value_or(SDTokenProperty{});
  read.overwriteFrom(*found);
  group = read;
}

}  // namespace

void SDTokenProperties::overwriteFrom(const engine::Json& object) {
  SDJsonFields::requireObject(object, "token properties");
  readGroup(object, "inherited", inherited);
  readGroup(object, "mutable", mutable_);
  readGroup(object, "immutable", immutable);
}
