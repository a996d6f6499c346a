// The rate-us popup over the local store review: when it shows, and the review flow's two
// steps with either of them failing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CapturedLog.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Device/KeyValueStore.h"
#include "GameSupport/LocalDevice.h"
#include "Services/LocalStoreReview.h"
#include "Source/ReviewController.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

// Puts the popup in a scene of its own over a review service that records its steps in a temporary
// folder. The fixture keeps its own shared pointer to that service, so a test can make a step fail
// and can compare the service with the reviewManager that a successful show() sets.
class ReviewControllerTest : public ::testing::Test {
 protected:
  ReviewControllerTest() {
    testing_support::provideLocalDevice(harness.engine(), folder.path());
    review = std::make_shared<services::LocalStoreReview>(folder.path() / "reviews.jsonl");
    // Both the device services and the review are provided before the scene loads, so they are
    // already in place when the popup component is created.
    harness.engine().provide<services::StoreReview>(review);
    harness.loadScene([this](engine::Scene& scene) { popup = &scene.createObject("ReviewPopup").addComponent<ReviewController>(); });
  }

  bool popupShown() const { return popup->gameObject().activeSelf(); }
  bool rated() { return engine::platform<engine::KeyValueStore>().hasKey("ratedApp"); }
  // Counts lines in the record file: 2 once the flow was launched, even if the launch failed, and
  // 1 when the request failed. A file that can't be opened gives 0, because the first getline
  // fails.
  int recordedSteps() const {
    std::ifstream file(review->recordFile());
    int lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    return lines;
  }

  // Declared before the harness, so the folder is created first and outlives the engine that was
  // given its path.
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  std::shared_ptr<services::LocalStoreReview> review;
  ReviewController* popup = nullptr;
};

TEST_F(ReviewControllerTest, ACompletedReviewIsRememberedAndThePopupNeverShowsAgain) {
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(popup->reviewManager, nullptr);
  ASSERT_TRUE(popup->show());
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(popup->reviewManager, review.get());

  popup->showGooglePlayReviewPrompt();
  harness.frames(1);
  EXPECT_TRUE(popupShown()) << "the store answers on a later frame";
  harness.frames(3);
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(rated());
  EXPECT_EQ(recordedSteps(), 2);
  EXPECT_FALSE(popup->show());
  EXPECT_FALSE(popupShown());
}

TEST_F(ReviewControllerTest, AFailedRequestIsLoggedAndClosesThePopupUntilTheNextShow) {
  CapturedLog log;
  review->failRequestWith(3);
  ASSERT_TRUE(popup->show());
  popup->showGooglePlayReviewPrompt();
  harness.frames(4);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(rated());
  EXPECT_TRUE(log.contains("Review error"));
  EXPECT_EQ(recordedSteps(), 1) << "the flow is not launched";
  EXPECT_TRUE(popup->show());
}

TEST_F(ReviewControllerTest, AFailedLaunchLeavesThePopupUpWithoutRemembering) {
  review->failLaunchWith(5);
  ASSERT_TRUE(popup->show());
  popup->showGooglePlayReviewPrompt();
  harness.frames(4);
  EXPECT_TRUE(popupShown());
  EXPECT_FALSE(rated());
  EXPECT_EQ(recordedSteps(), 2);

  // Zero clears the scripted failure. The popup is still up, so the second attempt needs no new
  // show().
  review->failLaunchWith(0);
  popup->showGooglePlayReviewPrompt();
  harness.frames(4);
  EXPECT_TRUE(rated());
}

TEST_F(ReviewControllerTest, APlayerWhoRatedBeforeIsNotAsked) {
  engine::platform<engine::KeyValueStore>().setInt("ratedApp", 1);
  EXPECT_FALSE(popup->show());
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(popup->reviewManager, nullptr);
}

}  // namespace
