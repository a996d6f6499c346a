#pragma once

#include <cstdint>
#include <memory>

namespace services {

// The store's in-app review flow, in two steps: a request that yields the flow's details,
// then the launch of that flow. Each step completes later, on the main thread; its caller
// polls the returned task. Error code 0 means no error.
class StoreReview {
 public:
  struct ReviewInfo {
    std::int64_t flowId = 0;
  };

  struct Task {
    bool isDone = false;
    int errorCode = 0;
  };

  struct RequestTask : Task {
    ReviewInfo result;
  };

  virtual ~StoreReview() = default;

  virtual std::shared_ptr<const RequestTask> requestReviewFlow() = 0;
  virtual std::shared_ptr<const Task> launchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace services
