#include "Services/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "Engine/Core/Log.h"

namespace services {
namespace {

constexpr const char* libraryName = "libcurl.so.4";

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function) engine::Log::error(std::string("web: ") + libraryName + " has no " + name);
  return function != nullptr;
}

bool resolveAll(void* handle, CurlLibrary& curl) {
  return resolve(handle, "curl_easy_init", curl.easyInit) && resolve(handle, "curl_easy_cleanup", curl.easyCleanup) &&
         resolve(handle, "curl_easy_reset", curl.easyReset) && resolve(handle, "curl_easy_setopt", curl.easySetopt) &&
         resolve(handle, "curl_easy_getinfo", curl.easyGetinfo) &&
         resolve(handle, "curl_easy_perform", curl.easyPerform) &&
         resolve(handle, "curl_easy_strerror", curl.easyStrerror) && resolve(handle, "curl_multi_init", curl.multiInit) &&
         resolve(handle, "curl_multi_cleanup", curl.multiCleanup) &&
         resolve(handle, "curl_multi_add_handle", curl.multiAddHandle) &&
         resolve(handle, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
         resolve(handle, "curl_multi_perform", curl.multiPerform) &&
         resolve(handle, "curl_multi_info_read", curl.multiInfoRead) &&
         resolve(handle, "curl_multi_poll", curl.multiPoll) && resolve(handle, "curl_multi_wakeup", curl.multiWakeup) &&
         resolve(handle, "curl_slist_append", curl.slistAppend) &&
         resolve(handle, "curl_slist_free_all", curl.slistFreeAll);
}

// Stays loaded until the process ends: its global state outlives every client.
std::optional<CurlLibrary> load() {
  void* handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    engine::Log::error(std::string("web: ") + libraryName + " could not be loaded: " + (why ? why : "unknown"));
    return std::nullopt;
  }
  CurlLibrary curl{};
  using GlobalInit = CURLcode (*)(long);
  GlobalInit globalInit = nullptr;
  if (!resolveAll(handle, curl) || !resolve(handle, "curl_global_init", globalInit) ||
      globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    engine::Log::error(std::string("web: ") + libraryName + " could not be set up");
    dlclose(handle);
    return std::nullopt;
  }
  return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
  static const std::optional<CurlLibrary> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace services
