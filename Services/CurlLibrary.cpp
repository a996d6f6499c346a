/*
 * Opens libcurl at run time, fills a table with its functions and runs its global set-up. All of
 * it happens in the first get(), and it is all or nothing: one missing function or a failed set-up
 * leaves no table at all.
 */
#include "Services/CurlLibrary.h"

#include <optional>
#include <utility>

#include "Engine/Device/SharedLibrary.h"

namespace services {
namespace {

constexpr const char* libraryName = "libcurl.so.4";

// Stops at the first function that is not found, which leaves the later pointers null; load() then
// drops the table.
bool resolveAll(const engine::SharedLibrary& library, CurlLibrary& curl) {
  return library.resolve("curl_easy_init", curl.easyInit) && library.resolve("curl_easy_cleanup", curl.easyCleanup) &&
         library.resolve("curl_easy_reset", curl.easyReset) && library.resolve("curl_easy_setopt", curl.easySetopt) &&
         library.resolve("curl_easy_getinfo", curl.easyGetinfo) &&
         library.resolve("curl_easy_perform", curl.easyPerform) &&
         library.resolve("curl_easy_strerror", curl.easyStrerror) &&
         library.resolve("curl_multi_init", curl.multiInit) &&
         library.resolve("curl_multi_cleanup", curl.multiCleanup) &&
         library.resolve("curl_multi_add_handle", curl.multiAddHandle) &&
         library.resolve("curl_multi_remove_handle", curl.multiRemoveHandle) &&
         library.resolve("curl_multi_perform", curl.multiPerform) &&
         library.resolve("curl_multi_info_read", curl.multiInfoRead) &&
         library.resolve("curl_multi_poll", curl.multiPoll) && library.resolve("curl_multi_wakeup", curl.multiWakeup) &&
         library.resolve("curl_slist_append", curl.slistAppend) &&
         library.resolve("curl_slist_free_all", curl.slistFreeAll);
}

bool setUp(const engine::SharedLibrary& library, CurlLibrary& curl) {
  using GlobalInit = CURLcode (*)(long);
  GlobalInit globalInit = nullptr;
  // The order matters: the global set-up runs only once everything is resolved, and before any
  // caller can create a handle.
  return resolveAll(library, curl) && library.resolve("curl_global_init", globalInit) &&
         globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

std::optional<CurlLibrary> load() {
  std::optional<engine::SharedLibrary> library = engine::SharedLibrary::open(libraryName, "web");
  if (!library) return std::nullopt;
  CurlLibrary curl{};
  if (!setUp(*library, curl)) {
    library->logError("could not be set up");
    return std::nullopt;
  }
  // Its global state outlives every client.
  std::move(*library).keepLoaded();
  return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
  // A local static is initialised once, with other threads waiting for it. A failure is kept too:
  // later calls return null without trying again.
  static const std::optional<CurlLibrary> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace services
