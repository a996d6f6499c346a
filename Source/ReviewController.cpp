/*
 * Shows a rating popup and runs the store's review flow behind its button. The stored ratedApp key
 * decides whether the popup may open, and it is written only after a flow launches and finishes
 * without an error. A successful show must come before the prompt, because it finds the review
 * client that the routine uses.
 */
#include "Source/ReviewController.h"

#include <memory>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/KeyValueStore.h"

namespace {

const std::string ratedAppKey = "ratedApp";

engine::KeyValueStore& store() { return engine::platform<engine::KeyValueStore>(); }

}  // namespace

// startRoutine finds the routine by this name, so both strings must agree.
ReviewController::ReviewController() { defineRoutine("reviewCoroutine", &ReviewController::reviewCoroutine); }

void ReviewController::awake() {
  instance = this;
  hide();
}

bool ReviewController::show() {
  // Only the key's presence counts, not its value.
  if (store().hasKey(ratedAppKey)) return false;
  if (!reviewManager) reviewManager = &engine::platform<services::StoreReview>();
  gameObject().setActive(true);
  return true;
}

void ReviewController::hide() { gameObject().setActive(false); }

void ReviewController::showGooglePlayReviewPrompt() { startRoutine("reviewCoroutine"); }

engine::Routine ReviewController::reviewCoroutine() {
  // The lambdas below capture these shared tasks, which keeps them alive while the routine is
  // suspended.
  const std::shared_ptr<const services::StoreReview::RequestTask> request = reviewManager->requestReviewFlow();
  // Bound first: g++ 12 destroys a capturing closure in a co_await expression twice.
  const engine::WaitUntil requested = engine::waitUntil([request] { return request->isDone; });
  co_await requested;
  if (request->errorCode != 0) {
    engine::Log::error("Review error");
    hide();
    co_return;
  }
  // The launch needs the result of the finished request, so the two steps cannot overlap.
  const std::shared_ptr<const services::StoreReview::Task> launch = reviewManager->launchReviewFlow(request->result);
  const engine::WaitUntil launched = engine::waitUntil([launch] { return launch->isDone; });
  co_await launched;
  // A failed launch leaves the popup open and the key unwritten, so the prompt can be tried again.
  if (launch->errorCode != 0) co_return;
  hide();
  store().setInt(ratedAppKey, 1);
  store().save();
  co_await engine::nextFrame();
}
