#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Core/Log.h"
#include "Support/TemporaryFolder.h"

// Sends the debug log to a file of the test's own for as long as it lives.
class CapturedLog {
 public:
  CapturedLog() { engine::Log::openFile(file()); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;
  ~CapturedLog() { engine::Log::closeFile(); }

  std::string text() const {
    std::ostringstream content;
    content << std::ifstream(file()).rdbuf();
    return content.str();
  }
  bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

 private:
  std::filesystem::path file() const { return folder_.path() / "debug.log"; }

  testing_support::TemporaryFolder folder_;
};
