#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Services/StoreReview.h"

// The rate-us popup, shown after a cash-out until a store review flow has once completed; its
// button runs the store's in-app review flow. The popup is this component's own object.
class ReviewController : public engine::Component {
 public:
  static inline engine::Ref<ReviewController> instance;

  // The platform's store review client, looked up by the first show that displays the popup.
  services::StoreReview* reviewManager = nullptr;

  ReviewController();

  void awake() override;

  // False, with nothing shown, once the player has rated the game.
  bool show();
  void hide();
  void showGooglePlayReviewPrompt();

  engine::Routine reviewCoroutine();
};
