/*
 * Merges one token's JSON into its fields; the amount must be JSON text, so a bare number there
 * throws.
 */
#include "Source/SDToken.h"

#include "Source/SDJsonFields.h"

void SDToken::overwriteFrom(const engine::Json& object) {
  SDJsonFields::requireObject(object, "a token");
  SDJsonFields::readInt(object, "tokenId", tokenId);
  SDJsonFields::readText(object, "amount", amount);
}
