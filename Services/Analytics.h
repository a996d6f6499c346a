#pragma once

#include <string>
#include <variant>
#include <vector>

namespace services {

// One parameter of an analytics event: a text or a double.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

// The analytics client: events with typed parameters, and user properties.
class Analytics {
 public:
  virtual ~Analytics() = default;

  // An empty list logs the event by its name alone.
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace services
