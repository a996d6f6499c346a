#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Services/Analytics.h"

namespace services {

// Analytics kept on the device for a person to read: each event or user property is appended
// to a file as one JSON line, for example
// {"time":"2024-05-01T12:00:00.250Z","event":"ad_impression","params":[{"name":"value","type":"double","value":0.0025}]}
// and {"time":"...","userProperty":"tier","value":"gold"}. Times are UTC.
class FileAnalytics : public Analytics {
 public:
  // Appends to the file; when it cannot be opened, an error line is logged and events are dropped.
  explicit FileAnalytics(const std::filesystem::path& file);

  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void setUserProperty(const std::string& name, const std::string& value) override;

 private:
  void append(const std::string& line);

  std::ofstream file_;
};

}  // namespace services
