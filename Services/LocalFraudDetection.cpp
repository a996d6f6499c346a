/*
 * Turns each fraud-detection call into one log line and keeps no state, so the calls work in any
 * order and repeats are harmless.
 */
#include "Services/LocalFraudDetection.h"

#include "Engine/Core/Log.h"
#include "Services/SecretFingerprint.h"

namespace services {
namespace {

const char* environmentName(FraudDetection::Environment environment) {
  return environment == FraudDetection::Environment::Production ? "production" : "sandbox";
}

const char* logLevelName(FraudDetection::LogLevel level) {
  switch (level) {
    case FraudDetection::LogLevel::Verbose: return "verbose";
    case FraudDetection::LogLevel::Info: return "info";
    case FraudDetection::LogLevel::Warning: return "warning";
    case FraudDetection::LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enumerators, which a cast could produce.
  return "info";
}

}  // namespace

void LocalFraudDetection::start(const std::string& appToken, Environment environment, LogLevel logLevel) {
  // The std::string makes the first + a concatenation, as two C strings cannot be added. The token
  // is logged only as its SecretFingerprint description, never as itself.
  engine::Log::info(std::string("fraud detection: start in ") + environmentName(environment) + " with " +
                    logLevelName(logLevel) + " logging, app token " + SecretFingerprint::describe(appToken));
}

void LocalFraudDetection::trackPlayer(const std::string& playerId) {
  engine::Log::info("fraud detection: tracking player " + playerId);
}

void LocalFraudDetection::setValue(const std::string& key, const std::string& value) {
  engine::Log::debug("fraud detection: " + key + " = " + value);
}

}  // namespace services
