/*
 * Reads the four keys from the environment over the defaults of a fresh BuildSettings, through a
 * lookup that callers can replace.
 */
#include "Services/BuildSettings.h"

#include <cstdlib>

namespace services {
namespace {

std::string variable(const std::function<const char*(const char*)>& lookup, const char* name) {
  const char* value = lookup(name);
  // Null has to be caught, as a std::string must not be built from it; an unset variable therefore
  // reads like an empty one.
  return value ? std::string(value) : std::string();
}

}  // namespace

BuildSettings BuildSettings::fromEnvironment() {
  return fromEnvironment([](const char* name) { return std::getenv(name); });
}

BuildSettings BuildSettings::fromEnvironment(const std::function<const char*(const char*)>& lookup) {
  BuildSettings settings;
  settings.adSdkKey = variable(lookup, adSdkKeyVariable);
  settings.fraudDetectionAppToken = variable(lookup, fraudDetectionAppTokenVariable);
  settings.tokenServiceApiKey = variable(lookup, tokenServiceApiKeyVariable);
  settings.attestationKey = variable(lookup, attestationKeyVariable);
  return settings;
}

}  // namespace services
