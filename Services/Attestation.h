#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// The app attestation client: proves to our own servers that requests come from this app.
class Attestation {
 public:
  enum class DependencyStatus { Available, Unavailable };
  // The token, or none when the request faulted.
  using TokenCompletion = std::function<void(std::optional<std::string> token)>;

  virtual ~Attestation() = default;

  // Installs the device's integrity provider; throws when the platform has none.
  virtual void installProvider() = 0;
  // Checks that the client's platform dependencies are present. The continuation runs on a
  // worker thread, not the main thread.
  virtual void checkDependencies(std::function<void(DependencyStatus)> continuation) = 0;
  // May be called from any thread; the completion runs on the main thread in a later frame.
  virtual void getToken(bool forceRefresh, TokenCompletion completion) = 0;

  static std::string_view statusName(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "Unavailable";
  }
};

}  // namespace services
