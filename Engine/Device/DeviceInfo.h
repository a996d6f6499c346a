#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What the game knows of the device: an identifier of this installation, the model and the OS.
// The identifier is made once and kept in a small file of the data folder, so the backend
// sees the same device across restarts.
class DeviceInfo {
 public:
  static constexpr const char* identifierFileName = "device-id";

  explicit DeviceInfo(const std::filesystem::path& dataFolder);

  const std::string& uniqueIdentifier() const { return uniqueIdentifier_; }
  const std::string& model() const { return model_; }
  const std::string& operatingSystem() const { return operatingSystem_; }

 private:
  std::string uniqueIdentifier_;
  std::string model_;
  std::string operatingSystem_;
};

}  // namespace engine
