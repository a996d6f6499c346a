/*
 * Merges a JSON player record into the existing fields, one key at a time. A wrong type throws
 * midway and leaves earlier fields already overwritten, so callers needing all or nothing must
 * work on a copy.
 */
#include "Source/SDPlayerData.h"

#include "Source/SDJsonFields.h"

void SDPlayerData::overwriteFrom(const engine::Json& object) {
  SDJsonFields::requireObject(object, "the player record");
  SDJsonFields::readText(object, "uniqueId", uniqueId);
  SDJsonFields::readText(object, "username", username);
  SDJsonFields::readText(object, "playerId", playerId);
  SDJsonFields::readInt(object, "id", id);
  SDJsonFields::readText(object, "lastSeen", lastSeen);
  SDJsonFields::readText(object, "image", image);
}
