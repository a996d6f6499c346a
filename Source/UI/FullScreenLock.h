#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"

// The overlay that takes every touch while a server call or an animation must not be disturbed.
// It has no owner and no count: a single hide ends any number of shows.
class FullScreenLock : public engine::Component {
 public:
  static inline engine::Ref<FullScreenLock> instance;

  bool showWaitSpinner = false;
  engine::Ref<engine::GameObject> waitSpinner;
  engine::Ref<engine::GameObject> waitSpinnerText;
  engine::Ref<engine::Image> bgImage;
  // The background as the scene set it; every spinner show puts it back.
  engine::Color bgColor;

  void awake() override;

  void show(bool _showWaitSpinner = false);
  void hide();
};
