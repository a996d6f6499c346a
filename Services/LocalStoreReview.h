#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "Services/StoreReview.h"

namespace services {

// A desktop has no store: each step is written as a line to a file in the data folder and
// completes on the next frame. Either step can be told to fail with an error code.
class LocalStoreReview : public StoreReview {
 public:
  explicit LocalStoreReview(std::filesystem::path recordFile);

  std::shared_ptr<const RequestTask> requestReviewFlow() override;
  std::shared_ptr<const Task> launchReviewFlow(const ReviewInfo& info) override;

  // 0 lets the step succeed again.
  void failRequestWith(int errorCode) { requestError_ = errorCode; }
  void failLaunchWith(int errorCode) { launchError_ = errorCode; }

  const std::filesystem::path& recordFile() const { return recordFile_; }

 private:
  void record(const char* step, std::int64_t flowId, int errorCode) const;

  std::filesystem::path recordFile_;
  int requestError_ = 0;
  int launchError_ = 0;
  std::int64_t flows_ = 0;
};

}  // namespace services
