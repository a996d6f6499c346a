/*
 * Names an impact's strength in a debug-log line: Heavy gives "haptics: heavy impact".
 */
#include "Services/LocalHaptics.h"

#include <string>

#include "Engine/Core/Log.h"

namespace services {
namespace {

const char* impactName(Haptics::Impact strength) {
  switch (strength) {
    case Haptics::Impact::Light: return "light";
    case Haptics::Impact::Medium: return "medium";
    case Haptics::Impact::Heavy: return "heavy";
  }
  // Reached only by a value outside the enumerators listed above.
  return "light";
}

}  // namespace

void LocalHaptics::impact(Impact strength) {
  engine::Log::debug(std::string("haptics: ") + impactName(strength) + " impact");
}

}  // namespace services
