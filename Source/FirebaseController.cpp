/*
 * Passes events and user properties on to the analytics client, which is looked up afresh for each
 * call. JSON events are first flattened into text parameters and then take the same path as list
 * events.
 */
#include "Source/FirebaseController.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Source/JsonGetters.h"

namespace {

// Null when no client is found, so callers test the result; the text says in the error log what
// was dropped.
services::Analytics* analytics(const std::string& what) {
  auto* client = engine::findPlatform<services::Analytics>();
  if (!client) engine::Log::error("no analytics client; dropped " + what);
  return client;
}

}  // namespace

void FirebaseController::awake() { instance = this; }

void FirebaseController::logEvent(const std::string& name,
                                  const std::vector<services::AnalyticsParameter>& eventData) {
  if (auto* client = analytics("event " + name)) client->logEvent(name, eventData);
}

// Data that is neither an object nor null, such as an array, logs an error, but the event still
// goes out, bare.
void FirebaseController::logJsonEvent(const std::string& name, const engine::Json& eventData) {
  std::vector<services::AnalyticsParameter> parameters;
  if (eventData.is_object()) {
    const JsonGetters getters;
    for (const auto& [key, value] : eventData.items()) {
      // A null entry has no text form of its own; it is reported by its JSON text.
      parameters.push_back({key, value.is_null() ? "null" : *getters.getJSONstring(eventData, key)});
    }
  } else if (!eventData.is_null()) {
    engine::Log::error("analytics event " + name + " was given " + eventData.type_name() +
                       " data in place of an object; logged without parameters");
  }
  logEvent(name, parameters);
}

void FirebaseController::setUserProperty(const std::string& name, const std::string& property) {
  if (auto* client = analytics("user property " + name)) client->setUserProperty(name, property);
}
