/*
 * Merges one token's details from JSON and derives its level from the property groups.
 */
#include "Source/SDTokenDetails.h"

#include <algorithm>

#include "Source/SDJsonFields.h"

void SDTokenDetails::overwriteFrom(const engine::Json& object) {
  SDJsonFields::requireObject(object, "token details");
  SDJsonFields::readInt(object, "templateId", templateId);
  if (const auto found = object.find("props"); found != object.end()) {
    // Null clears the properties, while an object is merged onto a copy of the current ones, so
    // groups it does not mention survive and a throw leaves props unchanged.
    if (found->is_null()) {
      props.reset();
    } else {
      SDTokenProperties read = props.value_or(SDTokenProperties{});
      read.overwriteFrom(*found);
      props = read;
    }
  }
  SDJsonFields::readInt(object, "id", id);
  SDJsonFields::readText(object, "name", name);
}

std::int32_t SDTokenDetails::getLevel() const {
  // Starting at 1 sets the floor: levels 3 and 5 give 5, while a lone level 0 gives 1.
  std::int32_t level = 1;
  if (!props) return level;
  for (const auto* group : {&props->inherited, &props->mutable_, &props->immutable}) {
    if (*group) level = std::max(level, (*group)->Level);
  }
  return level;
}
