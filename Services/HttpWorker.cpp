#include "Services/HttpWorker.h"

#include <curl/curl.h>

#include <list>
#include <utility>

#include "Services/CurlHandles.h"

namespace services {
namespace {

constexpr int pollMilliseconds = 1000;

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

}  // namespace

// The multi handle and the requests under way. Only the worker thread touches it, but for
// wake(), which libcurl allows from any thread.
class HttpWorker::Transfers {
 public:
  Transfers() : multi_(nullptr) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }
  Transfers(const Transfers&) = delete;
  Transfers& operator=(const Transfers&) = delete;

  ~Transfers() {
    for (Transfer& transfer : running_) curl_multi_remove_handle(multi_, transfer.handle.get());
    running_.clear();
    if (multi_) curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

  void wake() {
    if (multi_) curl_multi_wakeup(multi_);
  }

  void start(Job job, std::chrono::milliseconds timeout) {
    CurlHandle handle(multi_ ? curl_easy_init() : nullptr);
    if (!handle) {
      finish(job, HttpResponse{0, "", "the HTTP client could not start"});
      return;
    }
    Transfer& transfer = running_.emplace_back(std::move(job), std::move(handle));
    configure(transfer, timeout);
    if (curl_multi_add_handle(multi_, transfer.handle.get()) != CURLM_OK) {
      finish(transfer.job, HttpResponse{0, "", "the HTTP client could not start the request"});
      running_.pop_back();
    }
  }

  // Moves every request on, completes those that ended and waits for the next activity.
  void step() {
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
    }
    curl_multi_poll(multi_, nullptr, 0, pollMilliseconds, nullptr);
  }

 private:
  struct Transfer {
    Transfer(Job queued, CurlHandle easy) : job(std::move(queued)), handle(std::move(easy)) {}

    Job job;
    CurlHandle handle;
    CurlHeaders headers;
    std::chrono::milliseconds timeout{0};
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  static void configure(Transfer& transfer, std::chrono::milliseconds timeout) {
    CURL* handle = transfer.handle.get();
    const HttpRequest& request = transfer.job.request;
    transfer.headers = headerList(request.headers);
    transfer.timeout = timeout;
    curl_easy_setopt(handle, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer.headers.get());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer.body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer.errorText);
  }

  static HttpResponse responseOf(Transfer& transfer, CURLcode result) {
    if (result != CURLE_OK) {
      return HttpResponse{0, "", result == CURLE_OPERATION_TIMEDOUT
                                     ? "timed out after " + std::to_string(transfer.timeout.count()) + " ms"
                                     : std::string(transfer.errorText[0] ? transfer.errorText
                                                                         : curl_easy_strerror(result))};
    }
    long status = 0;
    curl_easy_getinfo(transfer.handle.get(), CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse{static_cast<int>(status), std::move(transfer.body), ""};
  }

  void complete(CURL* handle, CURLcode result) {
    for (auto it = running_.begin(); it != running_.end(); ++it) {
      if (it->handle.get() != handle) continue;
      curl_multi_remove_handle(multi_, handle);
      finish(it->job, responseOf(*it, result));
      running_.erase(it);
      return;
    }
  }

  static void finish(Job& job, HttpResponse response) {
    job.mainThread->post([completion = std::move(job.completion), response = std::move(response)]() mutable {
      completion(std::move(response));
    });
  }

  CURLM* multi_;
  std::list<Transfer> running_;
};

HttpWorker::HttpWorker(std::chrono::milliseconds timeout)
    : timeout_(timeout), transfers_(std::make_unique<Transfers>()) {
  thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  transfers_->wake();
  thread_.join();
}

void HttpWorker::post(HttpRequest request, Completion completion) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(request), std::move(completion), engine::MainThread::queue()});
  }
  transfers_->wake();
}

bool HttpWorker::takeJobs(std::deque<Job>& jobs) {
  const std::lock_guard lock(mutex_);
  if (stopping_) return false;
  jobs.swap(jobs_);
  return true;
}

void HttpWorker::run() {
  std::deque<Job> jobs;
  while (takeJobs(jobs)) {
    for (Job& job : jobs) transfers_->start(std::move(job), timeout_);
    jobs.clear();
    transfers_->step();
  }
}

}  // namespace services
