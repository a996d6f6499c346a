#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector3.h"

// A button of the navigation bar; pressing it switches to the screen of that name.
class NavigationButton : public engine::Component {
 public:
  static constexpr float raiseHeight = 30;

  engine::Ref<engine::Image> image;
  engine::Ref<engine::RectTransform> iconRT;
  engine::Vector3 originalPosition;
  engine::Vector3 raisedPosition;

  void awake() override;
  // A pressed button has no look of its own yet.
  void setPressed(bool pressed);
  void press(const std::string& screenName);
};
