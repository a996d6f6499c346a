/*
 * Stands in for the analytics service in tests and stores each call in order, so a test can run
 * game code and then inspect the names, parameters and properties it sent.
 */
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Services/Analytics.h"

namespace testing_support {

// Analytics that keeps every event and user property for the test to read.
class RecordingAnalytics : public services::Analytics {
 public:
  struct Event {
    std::string name;
    std::vector<services::AnalyticsParameter> parameters;

    // Returns the first parameter of that name. The value must hold a string, or std::get throws;
    // an absent name gives "<missing>".
    std::string text(const std::string& parameter) const {
      for (const auto& [name, value] : parameters) {
        if (name == parameter) return std::get<std::string>(value);
      }
      return "<missing>";
    }
  };

  void logEvent(const std::string& name, const std::vector<services::AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
  }
  void setUserProperty(const std::string& name, const std::string& value) override {
    properties.emplace_back(name, value);
  }

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& event : events) found.push_back(event.name);
    return found;
  }

  std::vector<Event> events;
  // Setting a property again adds another entry instead of replacing the first.
  std::vector<std::pair<std::string, std::string>> properties;
};

}  // namespace testing_support
