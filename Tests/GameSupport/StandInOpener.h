#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Support/TemporaryFolder.h"

namespace testing_support {

// The only xdg-open on PATH while it lives: a script that writes its arguments, one a line, to
// a file and exits with the given status; with no status there is no xdg-open on PATH at all.
class StandInOpener {
 public:
  explicit StandInOpener(std::optional<int> exitStatus) {
    const char* path = std::getenv("PATH");
    previousPath_ = path ? path : "";
    if (exitStatus) {
      const std::filesystem::path script = folder_.path() / "xdg-open";
      // Written aside and moved into place, so that a reader never sees half of it.
      const std::string file = argumentsFile().string();
      std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << file << ".part'\n/bin/mv '" << file
                            << ".part' '" << file << "'\nexit " << *exitStatus << "\n";
      std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    setenv("PATH", folder_.path().c_str(), 1);
  }
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;
  ~StandInOpener() { setenv("PATH", previousPath_.c_str(), 1); }

  // What the opener was given, one argument a line; none before it ran.
  std::optional<std::string> arguments() const {
    std::ifstream file(argumentsFile());
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path argumentsFile() const { return folder_.path() / "arguments"; }

  TemporaryFolder folder_;
  std::string previousPath_;
};

}  // namespace testing_support
