#pragma once

#include <string>

namespace services {

// The fraud-detection service: started once per launch, then told who plays and what they do.
class FraudDetection {
 public:
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Info, Warning, Error };

  virtual ~FraudDetection() = default;

  virtual void start(const std::string& appToken, Environment environment, LogLevel logLevel) = 0;
  virtual void trackPlayer(const std::string& playerId) = 0;
  virtual void setValue(const std::string& key, const std::string& value) = 0;
};

}  // namespace services
