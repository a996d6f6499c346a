#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Services/Analytics.h"

// The analytics event sink: every analytics event of the game passes through it to the
// analytics client that the app provides.
class FirebaseController : public engine::Component {
 public:
  static inline engine::Ref<FirebaseController> instance;

  void awake() override;

  // Logs the event with exactly these parameters, in this order; none logs the bare event.
  void logEvent(const std::string& name, const std::vector<services::AnalyticsParameter>& eventData = {});
  // One text parameter per entry, in entry order, valued by the entry's text form; JSON null
  // or an empty object logs the bare event. A template only so that a braced list of
  // parameters always means the list form above.
  template <std::same_as<engine::Json> JsonObject>
  void logEvent(const std::string& name, const JsonObject& eventData) {
    logJsonEvent(name, eventData);
  }
  void setUserProperty(const std::string& name, const std::string& property);

 private:
  void logJsonEvent(const std::string& name, const engine::Json& eventData);
};
