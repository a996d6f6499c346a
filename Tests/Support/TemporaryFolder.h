#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

// A fresh, empty folder of its own under the system's temporary folder, removed with everything
// in it. The name holds the process id, so suites running side by side never share one.
class TemporaryFolder {
 public:
  TemporaryFolder() : path_(std::filesystem::temp_directory_path() / uniqueName()) {
    // A folder of the same name left behind by a crashed run of an earlier process.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  static std::string uniqueName() {
    static std::atomic<int> made{0};
    return "mahjong-test-" + std::to_string(::getpid()) + "-" + std::to_string(made++);
  }

  std::filesystem::path path_;
};

}  // namespace testing_support
