#pragma once

#include "Services/FraudDetection.h"

namespace services {

// Stands in for the fraud-detection SDK: writes what it is told to the debug log.
class LocalFraudDetection : public FraudDetection {
 public:
  void start(const std::string& appToken, Environment environment, LogLevel logLevel) override;
  void trackPlayer(const std::string& playerId) override;
  void setValue(const std::string& key, const std::string& value) override;
};

}  // namespace services
