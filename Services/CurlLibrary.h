#pragma once

#include <curl/curl.h>

namespace services {

// libcurl, loaded by the first request that needs it rather than with the game: most runs play
// against the backend inside the game and fetch nothing, and the library with all it brings
// (TLS, Kerberos, LDAP, SSH) is a good part of the start-up's time and of the memory.
struct CurlLibrary {
  // The library, set up once for the whole process; null (logged) when it cannot be loaded.
  // Safe from any thread.
  static const CurlLibrary* get();

  CURL* (*easyInit)();
  void (*easyCleanup)(CURL*);
  void (*easyReset)(CURL*);
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  CURLcode (*easyPerform)(CURL*);
  const char* (*easyStrerror)(CURLcode);
  CURLM* (*multiInit)();
  CURLMcode (*multiCleanup)(CURLM*);
  CURLMcode (*multiAddHandle)(CURLM*, CURL*);
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
  CURLMcode (*multiPerform)(CURLM*, int*);
  CURLMsg* (*multiInfoRead)(CURLM*, int*);
  CURLMcode (*multiPoll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multiWakeup)(CURLM*);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
};

}  // namespace services
