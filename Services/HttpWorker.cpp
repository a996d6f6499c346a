/*
 * Runs HTTP POST requests side by side on one worker thread through a libcurl multi handle. post()
 * queues a job under the mutex and wakes the worker, whose loop takes the queued jobs, starts them
 * and lets curl move all transfers on. A finished or failed transfer posts its completion to the
 * main-thread queue that was stored with its job. The mutex guards only the job queue and the stop
 * flag; the transfers themselves belong to the worker while it runs.
 */
#include "Services/HttpWorker.h"

#include <curl/curl.h>

#include <list>
#include <utility>

#include "Services/CurlHandles.h"
#include "Services/CurlLibrary.h"

namespace services {
namespace {

// The longest single wait; socket activity or wake() ends it sooner.
constexpr int pollMilliseconds = 1000;

// curl copies each header text. When an append fails, it returns null and the list built so far is
// kept, so neither the list nor its memory is lost.
CurlHeaders headerList(const CurlLibrary& curl, const std::vector<std::string>& headers) {
  curl_slist* list = nullptr;
  const auto append = [&curl, &list](const char* header) {
    curl_slist* extended = curl.slistAppend(list, header);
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
  // multi_ is null both when the library is missing and when curl cannot create the handle, so
  // testing multi_ also covers curl_.
  Transfers() : curl_(CurlLibrary::get()), multi_(curl_ ? curl_->multiInit() : nullptr) {}
  Transfers(const Transfers&) = delete;
  Transfers& operator=(const Transfers&) = delete;

  // Easy handles must leave the multi handle before they are freed, and the multi handle goes
  // last. Without a multi handle, start() adds nothing to the list, so the loop does not touch a
  // null curl_.
  ~Transfers() {
    for (Transfer& transfer : running_) curl_->multiRemoveHandle(multi_, transfer.handle.get());
    running_.clear();
    if (multi_) curl_->multiCleanup(multi_);
  }

  // False when libcurl could not be loaded or set up: every request then fails at once.
  bool usable() const { return multi_ != nullptr; }

  void wake() {
    if (multi_) curl_->multiWakeup(multi_);
  }

  // A request that cannot be started still gets its completion, with status 0 and a failure text.
  void start(Job job, std::chrono::milliseconds timeout) {
    CurlHandle handle(multi_ ? curl_->easyInit() : nullptr);
    if (!handle) {
      finish(job, HttpResponse{0, "", "the HTTP client could not start"});
      return;
    }
    // The transfer enters the list before it is configured, because curl keeps pointers to its
    // body, headers and error buffer. Elements of a std::list stay at their address while others
    // come and go.
    Transfer& transfer = running_.emplace_back(std::move(job), std::move(handle));
    configure(*curl_, transfer, timeout);
    if (curl_->multiAddHandle(multi_, transfer.handle.get()) != CURLM_OK) {
      finish(transfer.job, HttpResponse{0, "", "the HTTP client could not start the request"});
      running_.pop_back();
    }
  }

  // Moves every request on, completes those that ended and waits for the next activity.
  void step() {
    int stillRunning = 0;
    curl_->multiPerform(multi_, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_->multiInfoRead(multi_, &queued)) {
      // Handle and result are passed by value: removing the handle from the multi handle
      // invalidates the message.
      if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
    }
    // A wake() that came before this wait makes it return at once, so a job posted in between does
    // not sit out the poll limit.
    curl_->multiPoll(multi_, nullptr, 0, pollMilliseconds, nullptr);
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

  static void configure(const CurlLibrary& curl, Transfer& transfer, std::chrono::milliseconds timeout) {
    CURL* handle = transfer.handle.get();
    const HttpRequest& request = transfer.job.request;
    transfer.headers = headerList(curl, request.headers);
    transfer.timeout = timeout;
    curl.easySetopt(handle, CURLOPT_PRIVATE, &transfer);
    curl.easySetopt(handle, CURLOPT_URL, request.url.c_str());
    curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, as a process with several threads requires.
    curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(handle, CURLOPT_POST, 1L);
    // curl does not copy the body, so it must stay in the job until the transfer ends. The
    // explicit size lets it contain zero bytes.
    curl.easySetopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    curl.easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl.easySetopt(handle, CURLOPT_HTTPHEADER, transfer.headers.get());
    curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &transfer.body);
    curl.easySetopt(handle, CURLOPT_ERRORBUFFER, transfer.errorText);
  }

  // An HTTP error is still an answer: a 404 gives status 404, its body and an empty failure. Only
  // a curl error gives status 0 and a text, such as "timed out after 30000 ms"; for other errors
  // curl's detailed message is preferred, and its general one is used when the buffer is empty.
  static HttpResponse responseOf(const CurlLibrary& curl, Transfer& transfer, CURLcode result) {
    if (result != CURLE_OK) {
      return HttpResponse{0, "", result == CURLE_OPERATION_TIMEDOUT
                                     ? "timed out after " + std::to_string(transfer.timeout.count()) + " ms"
                                     : std::string(transfer.errorText[0] ? transfer.errorText
                                                                         : curl.easyStrerror(result))};
    }
    long status = 0;
    curl.easyGetinfo(transfer.handle.get(), CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse{static_cast<int>(status), std::move(transfer.body), ""};
  }

  void complete(CURL* handle, CURLcode result) {
    for (auto it = running_.begin(); it != running_.end(); ++it) {
      if (it->handle.get() != handle) continue;
      curl_->multiRemoveHandle(multi_, handle);
      finish(it->job, responseOf(*curl_, *it, result));
      // Erasing frees the easy handle, so it comes after the response has been read from it.
      running_.erase(it);
      return;
    }
  }

  // Moves the completion out of the job, so it can be called only once for a job.
  static void finish(Job& job, HttpResponse response) {
    job.mainThread->post([completion = std::move(job.completion), response = std::move(response)]() mutable {
      completion(std::move(response));
    });
  }

  const CurlLibrary* curl_;
  CURLM* multi_;
  std::list<Transfer> running_;
};

HttpWorker::HttpWorker(std::chrono::milliseconds timeout)
    : timeout_(timeout), transfers_(std::make_unique<Transfers>()) {
  // The thread starts only when curl is usable. thread_ is the last member declared, so the mutex,
  // queue and stop flag it uses already exist.
  if (transfers_->usable()) thread_ = std::thread([this] { run(); });
}

// Setting the flag under the lock and then waking the worker ends its wait early. The join comes
// before any member is destroyed, and the transfers still under way are dropped afterwards with
// transfers_.
HttpWorker::~HttpWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  transfers_->wake();
  if (thread_.joinable()) thread_.join();
}

void HttpWorker::post(HttpRequest request, Completion completion) {
  // No worker thread runs in this case, so a queued job would never be answered; the failure is
  // posted from here instead.
  if (!transfers_->usable()) {
    engine::MainThread::queue()->post([completion = std::move(completion)] {
      completion(HttpResponse{0, "", "the HTTP client could not start"});
    });
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(request), std::move(completion), engine::MainThread::queue()});
  }
  transfers_->wake();
}

// Swapping keeps the lock short. The caller must pass an empty deque, since its old contents would
// land in the queue.
bool HttpWorker::takeJobs(std::deque<Job>& jobs) {
  const std::lock_guard lock(mutex_);
  if (stopping_) return false;
  jobs.swap(jobs_);
  return true;
}

void HttpWorker::run() {
  std::deque<Job> jobs;
  while (takeJobs(jobs)) {
    // Jobs are started outside the lock, so post() does not wait for curl's set-up work.
    for (Job& job : jobs) transfers_->start(std::move(job), timeout_);
    jobs.clear();
    transfers_->step();
  }
}

}  // namespace services
