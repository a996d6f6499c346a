#pragma once

#include <deque>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Text.h"
#include "Services/LocalNotifications.h"

namespace services {

// The desktop's notification banner: each notification of the stored stand-in that falls due
// while the game runs slides in at the top of the window, one after another, for a few seconds.
// It takes no clicks, so play goes on under it.
class NotificationBanner : public engine::Component {
 public:
  static constexpr float shownSeconds = 4;

  // Builds the hidden banner on a canvas of its own above every other.
  static NotificationBanner& build(engine::Scene& scene);

  void update() override;

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> bodyText;

 private:
  void collectDelivered();
  void showNext();

  std::deque<LocalNotifications::Notification> waiting_;
  float shownFor_ = 0;
};

}  // namespace services
