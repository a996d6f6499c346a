/*
 * Plays a store's review flow without a store. Both steps return an unfinished task at once,
 * append a line to the record file and finish the task through the main-thread queue, so callers
 * poll it as they would a real one.
 */
#include "Services/LocalStoreReview.h"

#include <fstream>
#include <string>
#include <utility>

#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"

namespace services {
namespace {

// Completes the task when the main thread next drains its queue, as a store's answer would.
template <class T>
void completeLater(const std::shared_ptr<T>& task, int errorCode) {
  // The lambda shares ownership of the task, so the caller may drop it early. The error code is
  // copied now; changing it later does not affect a step under way.
  engine::MainThread::post([task, errorCode] {
    task->errorCode = errorCode;
    task->isDone = true;
  });
}

}  // namespace

LocalStoreReview::LocalStoreReview(std::filesystem::path recordFile) : recordFile_(std::move(recordFile)) {}

std::shared_ptr<const StoreReview::RequestTask> LocalStoreReview::requestReviewFlow() {
  auto task = std::make_shared<RequestTask>();
  // Counted up before use, so the first flow has id 1. The id is set before the task is done.
  flows_ += 1;
  task->result.flowId = flows_;
  record("request", flows_, requestError_);
  completeLater(task, requestError_);
  return task;
}

// The flow id is recorded as given, without checking that a request produced it.
std::shared_ptr<const StoreReview::Task> LocalStoreReview::launchReviewFlow(const ReviewInfo& info) {
  auto task = std::make_shared<Task>();
  record("launch", info.flowId, launchError_);
  completeLater(task, launchError_);
  return task;
}

void LocalStoreReview::record(const char* step, std::int64_t flowId, int errorCode) const {
  // Opened in append mode for each step, so lines from earlier runs are kept.
  std::ofstream file(recordFile_, std::ios::app);
  file << engine::Json{{"step", step}, {"flow", flowId}, {"errorCode", errorCode}}.dump() << '\n';
  // This also catches a file that did not open. The step goes on regardless, as the record does
  // not decide its outcome.
  if (!file) engine::Log::error("store review: cannot write " + recordFile_.string());
  engine::Log::info(std::string("store review: ") + step + " of flow " + std::to_string(flowId) +
                    (errorCode == 0 ? "" : " fails with error " + std::to_string(errorCode)));
}

}  // namespace services
