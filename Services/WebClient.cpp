/*
 * Runs requests through libcurl on one worker thread and posts their results to the main thread's
 * queue. send() queues a job and starts the worker on first use; run() takes jobs in order from
 * nextJob(), performs them on a single reused curl handle and posts the completions. mutex_ guards
 * jobs_ and stopping_, while aborting_ is atomic because curl's progress callback reads it during
 * a transfer without the lock. The destructor sets both flags and then joins, so the worker cannot
 * outlive the members it uses.
 */
#include "Services/WebClient.h"

#include <curl/curl.h>

#include <string>
#include <utility>
#include <vector>

#include "Services/CurlHandles.h"
#include "Services/CurlLibrary.h"

namespace services {
namespace {

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of nothing but whitespace ends here, as substr() would throw on npos. Otherwise "
  // text/html\r\n" has first 1 and last 9, which gives 9 characters from index 1.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Keeps the headers of the last response only: a "100 Continue" comes before the real one.
std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* target) {
  auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(target);
  const std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string::npos) {
    // Splits at the first colon only, so a value with colons of its own stays whole. The blank
    // line that ends the headers has no colon and is skipped.
    headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
  }
  // curl takes any other count as a write error and fails the transfer.
  return size * count;
}

// A nonzero answer makes curl end the transfer, which is how the destructor cuts a running request
// short.
int checkAbort(void* aborting, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(aborting)->load() ? 1 : 0;
}

CurlHeaders headerList(const CurlLibrary& curl, const WebRequest& request) {
  curl_slist* list = nullptr;
  const auto append = [&curl, &list](const std::string& header) {
    // A failed append returns null and leaves the old list intact, so the list is replaced only on
    // success and is not leaked.
    if (curl_slist* extended = curl.slistAppend(list, header.c_str())) list = extended;
  };
  for (const auto& [name, value] : request.headers) append(name + ": " + value);
  // Only what the caller gave: curl would add a form content type to a POST and wait for
  // "100 Continue" before larger bodies.
  if (request.headerValues("Content-Type").empty()) append("Content-Type:");
  append("Expect:");
  return CurlHeaders(list);
}

void setMethod(const CurlLibrary& curl, CURL* handle, const WebRequest& request) {
  if (request.method == "GET" && !request.body) {
    curl.easySetopt(handle, CURLOPT_HTTPGET, 1L);
    return;
  }
  // curl reads the body from here while it sends, so it must be the request's own.
  static const std::string noBody;
  const std::string& body = request.body ? *request.body : noBody;
  curl.easySetopt(handle, CURLOPT_POST, 1L);
  curl.easySetopt(handle, CURLOPT_POSTFIELDS, body.data());
  // The explicit size lets a body contain zero bytes; without it curl would measure the body with
  // strlen.
  curl.easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  // Replaces only the verb and keeps the POST handling of the body, so a GET with a body goes out
  // as "GET" with that body.
  if (request.method != "POST") curl.easySetopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

WebResponse perform(const CurlLibrary& curl, CURL* handle, const WebRequest& request, const WebClient::Options& options,
                    std::atomic<bool>& aborting) {
  WebResponse response;
  const CurlHeaders headers = headerList(curl, request);
  char errorText[CURL_ERROR_SIZE] = {};
  // Clears the options of the previous request, whose pointers led to locals that are gone by now.
  // Open connections survive the reset and can be reused.
  curl.easyReset(handle);
  curl.easySetopt(handle, CURLOPT_URL, request.url.c_str());
  curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl.easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.certificateAuthorities.empty()) {
    curl.easySetopt(handle, CURLOPT_CAINFO, options.certificateAuthorities.c_str());
  }
  // Keeps curl from using signals for its timeouts, which is unsafe off the main thread.
  curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
  setMethod(curl, handle, request);
  curl.easySetopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
  curl.easySetopt(handle, CURLOPT_WRITEDATA, &response.body);
  curl.easySetopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
  curl.easySetopt(handle, CURLOPT_HEADERDATA, &response.headers);
  // Progress reporting is off by default, and checkAbort would then never be called.
  curl.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, checkAbort);
  curl.easySetopt(handle, CURLOPT_XFERINFODATA, &aborting);
  curl.easySetopt(handle, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode result = curl.easyPerform(handle);
  if (result != CURLE_OK) {
    // Drops headers and body that arrived before the failure, so a partial answer is not taken for
    // a whole one.
    response = WebResponse{};
    response.failure = result == CURLE_OPERATION_TIMEDOUT
                           ? "timed out after " + std::to_string(options.timeout.count()) + " ms"
                           : std::string(errorText[0] ? errorText : curl.easyStrerror(result));
    return response;
  }
  long status = 0;
  curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  return response;
}

bool isHttps(const std::string& url) { return url.rfind("https://", 0) == 0; }

}  // namespace

WebClient::WebClient(Options options) : options_(std::move(options)) {}

WebClient::~WebClient() {
  {
    // Changing stopping_ under the lock keeps the worker from missing the wake-up between testing
    // its condition and going to sleep.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  aborting_ = true;
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WebClient::send(WebRequest request, Completion completion) {
  const auto mainThread = engine::MainThread::queue();
  if (!isHttps(request.url)) {
    // Posted rather than called directly, so a refusal also reaches the caller after send() has
    // returned.
    mainThread->post([request = std::move(request), completion = std::move(completion)] {
      WebResponse refused;
      refused.failure = "not an https address; not fetched";
      if (completion) completion(request, refused);
    });
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(request), std::move(completion), mainThread});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

bool WebClient::nextJob(Job& job) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
  // Stopping wins over waiting jobs.
  if (stopping_) return false;
  job = std::move(jobs_.front());
  jobs_.pop_front();
  return true;
}

void WebClient::run() {
  const CurlLibrary* curl = CurlLibrary::get();
  const CurlHandle handle(curl ? curl->easyInit() : nullptr);
  Job job;
  while (nextJob(job)) {
    WebResponse response;
    // A handle exists only when the library was loaded, so curl is not null here. Without one,
    // each job is still answered, with a failure.
    if (handle) {
      response = perform(*curl, handle.get(), job.request, options_, aborting_);
    } else {
      response.failure = "the web client could not start";
    }
    // An aborted transfer comes back from perform() as an ordinary failure; leaving here keeps its
    // completion from being posted.
    if (aborting_) return;
    job.mainThread->post([request = std::move(job.request), completion = std::move(job.completion),
                          response = std::move(response)] {
      if (completion) completion(request, response);
    });
  }
}

}  // namespace services
