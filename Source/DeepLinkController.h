#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

// The hook for deep links: it listens to the links that open the app and acts on none of them.
class DeepLinkController : public engine::Component {
 public:
  static inline engine::Ref<DeepLinkController> instance;

  std::optional<std::string> deeplinkURL;

  void awake() override;
  void onDestroy() override;

  void onDeepLinkActivated(const std::string& url);

 private:
  engine::Subscription deepLinkSubscription_;
};
