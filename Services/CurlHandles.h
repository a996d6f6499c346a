#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>

#include "Services/CurlLibrary.h"

namespace services {

// Owners of libcurl's handles, and the write callback that gathers a body into a string. A
// handle exists only once the library is loaded.
struct CurlHandleDeleter {
  void operator()(CURL* handle) const { CurlLibrary::get()->easyCleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;

struct CurlHeadersDeleter {
  void operator()(curl_slist* list) const { CurlLibrary::get()->slistFreeAll(list); }
};
using CurlHeaders = std::unique_ptr<curl_slist, CurlHeadersDeleter>;

inline std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace services
