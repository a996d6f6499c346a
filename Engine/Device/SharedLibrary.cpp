/*
 * Wraps dlopen, dlsym and dlclose so that one object owns a loaded library and names its topic and
 * file in every error. open() builds an object only around a non-null handle.
 */
#include "Engine/Device/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

#include "Engine/Core/Log.h"

namespace engine {

std::optional<SharedLibrary> SharedLibrary::open(std::string fileName, std::string topic) {
  // RTLD_NOW binds undefined functions here, so a missing one fails the open and not a later call.
  void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    Log::error(topic + ": " + fileName + " could not be loaded: " + (why ? why : "unknown"));
    return std::nullopt;
  }
  return SharedLibrary(std::move(fileName), std::move(topic), handle);
}

void SharedLibrary::logError(std::string_view what) const {
  Log::error(topic_ + ": " + fileName_ + " " + std::string(what));
}

void SharedLibrary::keepLoaded() && {
  // Never closed, on purpose.
  static_cast<void>(handle_.release());
}

void SharedLibrary::Closer::operator()(void* handle) const { dlclose(handle); }

SharedLibrary::SharedLibrary(std::string fileName, std::string topic, void* handle)
    : fileName_(std::move(fileName)), topic_(std::move(topic)), handle_(handle) {}

void* SharedLibrary::address(const char* symbol) const {
  void* found = dlsym(handle_.get(), symbol);
  if (!found) logError(std::string("has no ") + symbol);
  return found;
}

}  // namespace engine
