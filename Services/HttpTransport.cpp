/*
 * Adapts the backend transport interface to HttpWorker, building a JSON POST request and repacking
 * the worker's response for the caller's completion.
 */
#include "Services/HttpTransport.h"

#include <utility>

namespace services {
namespace {

std::string withoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

HttpTransport::HttpTransport(Options options)
    : baseUrl_(withoutTrailingSlash(std::move(options.baseUrl))), worker_(options.timeout) {}

void HttpTransport::post(std::string path, std::string authorization, std::string body, Completion completion) {
  HttpRequest request{baseUrl_ + path, {"Content-Type: application/json"}, std::move(body)};
  // An empty authorization sends no such header at all.
  if (!authorization.empty()) request.headers.push_back("X-Authorization: " + authorization);
  worker_.post(std::move(request), [completion = std::move(completion)](HttpResponse response) {
    completion(TransportResponse{response.status, std::move(response.body), std::move(response.failure)});
  });
}

}  // namespace services
