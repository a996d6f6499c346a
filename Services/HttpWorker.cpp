#include "Services/HttpWorker.h"

#include <curl/curl.h>

#include <utility>

namespace services {
namespace {

struct CurlHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;

struct CurlHeadersDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHeaders = std::unique_ptr<curl_slist, CurlHeadersDeleter>;

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

int checkAbort(void* aborting, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(aborting)->load() ? 1 : 0;
}

CurlHeaders headerList(const std::vector<std::string>& headers) {
  curl_slist* list = nullptr;
  const auto append = [&list](const char* header) {
    curl_slist* extended = curl_slist_append(list, header);
    if (extended) list = extended;
  };
  for (const std::string& header : headers) append(header.c_str());
  // curl would otherwise wait for "100 Continue" before sending larger bodies.
  append("Expect:");
  return CurlHeaders(list);
}

HttpResponse perform(CURL* handle, const HttpRequest& request, std::chrono::milliseconds timeout,
                     std::atomic<bool>& aborting) {
  HttpResponse response;
  const CurlHeaders headers = headerList(request.headers);
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_reset(handle);
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_POST, 1L);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkAbort);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &aborting);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode result = curl_easy_perform(handle);
  if (result != CURLE_OK) {
    response.body.clear();
    response.failure = result == CURLE_OPERATION_TIMEDOUT
                           ? "timed out after " + std::to_string(timeout.count()) + " ms"
                           : std::string(errorText[0] ? errorText : curl_easy_strerror(result));
    return response;
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  return response;
}

}  // namespace

HttpWorker::HttpWorker(std::chrono::milliseconds timeout) : timeout_(timeout) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  aborting_ = true;
  wake_.notify_all();
  thread_.join();
  curl_global_cleanup();
}

void HttpWorker::post(HttpRequest request, Completion completion) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(request), std::move(completion), engine::MainThread::queue()});
  }
  wake_.notify_one();
}

bool HttpWorker::nextJob(Job& job) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
  if (stopping_) return false;
  job = std::move(jobs_.front());
  jobs_.pop_front();
  return true;
}

void HttpWorker::run() {
  const CurlHandle handle(curl_easy_init());
  Job job;
  while (nextJob(job)) {
    HttpResponse response = handle ? perform(handle.get(), job.request, timeout_, aborting_)
                                   : HttpResponse{0, "", "the HTTP client could not start"};
    if (aborting_) return;
    job.mainThread->post([completion = std::move(job.completion), response = std::move(response)]() mutable {
      completion(std::move(response));
    });
  }
}

}  // namespace services
