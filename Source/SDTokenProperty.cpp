/*
 * Merges a group's level and description from JSON, keeping the current value of either when its
 * key is absent.
 */
#include "Source/SDTokenProperty.h"

#include "Source/SDJsonFields.h"

void SDTokenProperty::overwriteFrom(const engine::Json& object) {
  SDJsonFields::requireObject(object, "a token property");
  SDJsonFields::readInt(object, "Level", Level);
  SDJsonFields::readText(object, "description", description);
}
