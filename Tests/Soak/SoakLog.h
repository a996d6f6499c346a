#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>

namespace soak {

// While it lives, the game's debug log goes to a file of its own and not to standard error: a
// long run writes hundreds of thousands of lines. It reads back what the backend client logged.
class SoakLog {
 public:
  struct Calls {
    // Logins and cloud-function calls the client sent.
    int sent = 0;
    // Of those, the ones that ended in an error the client saw.
    int failed = 0;
    // Calls sent again after they failed: a cloud function failed, then the same function sent
    // again. Client events go without retry, so they are left out.
    int resent = 0;
  };

  explicit SoakLog(std::filesystem::path file);
  SoakLog(const SoakLog&) = delete;
  SoakLog& operator=(const SoakLog&) = delete;
  ~SoakLog();

  const std::filesystem::path& file() const { return file_; }
  Calls calls() const;
  // The last lines, to show where a failed run stopped.
  std::string tail(int lines) const;

 private:
  std::filesystem::path file_;
  std::unique_ptr<std::streambuf> discard_;
  std::streambuf* standardError_;
};

}  // namespace soak
