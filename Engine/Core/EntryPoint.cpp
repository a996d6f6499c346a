/*
 * Turns a caught exception into the text of the error line logged when game code throws.
 */
#include "Engine/Core/EntryPoint.h"

#include "Engine/Core/Log.h"

namespace engine {
namespace {

std::string reason(const std::exception_ptr& error) {
  // An exception_ptr cannot be inspected directly, so it is rethrown here.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return caught.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void EntryPoint::logFailure(const std::string& entryPoint, const std::exception_ptr& error) {
  Log::error(entryPoint + " failed: " + reason(error));
}

}  // namespace engine
