/*
 * Subscribes to deep links on awake and passes a link that launched the app to the same handler,
 * which is empty.
 */
#include "Source/DeepLinkController.h"

#include "Engine/Core/Engine.h"
#include "Services/DeepLinks.h"

void DeepLinkController::awake() {
  instance = this;
  auto* links = engine::findPlatform<services::DeepLinks>();
  if (links) {
    deepLinkSubscription_ = links->activated.subscribe([this](const std::string& url) { onDeepLinkActivated(url); });
  }
  if (links && !links->launchLink().empty()) {
    onDeepLinkActivated(links->launchLink());
  } else {
    deeplinkURL = std::nullopt;
  }
}

// The subscribed callback captures this, so the subscription ends with the component.
void DeepLinkController::onDestroy() { deepLinkSubscription_.reset(); }

void DeepLinkController::onDeepLinkActivated(const std::string& /*url*/) {}
