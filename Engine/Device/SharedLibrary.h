#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A shared library opened by file name at run time, its functions found by symbol name. Every
// failure is logged as an error under the topic ("audio: libX.so has no f"). The library closes
// when this is dropped, unless kept loaded.
class SharedLibrary {
 public:
  // Nothing (logged) when the library cannot be opened.
  static std::optional<SharedLibrary> open(std::string fileName, std::string topic);

  // Sets function to the symbol; false, the function null and an error logged when it is missing.
  template <typename Function>
  bool resolve(const char* symbol, Function& function) const {
    function = reinterpret_cast<Function>(address(symbol));
    return function != nullptr;
  }

  // Logs "<topic>: <file name> <what>" as an error.
  void logError(std::string_view what) const;

  // Leaves the library loaded until the process ends: what it made may outlive every user.
  void keepLoaded() &&;

 private:
  struct Closer {
    void operator()(void* handle) const;
  };

  SharedLibrary(std::string fileName, std::string topic, void* handle);
  void* address(const char* symbol) const;

  std::string fileName_;
  std::string topic_;
  std::unique_ptr<void, Closer> handle_;
};

}  // namespace engine
