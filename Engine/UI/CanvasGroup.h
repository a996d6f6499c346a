#pragma once

#include "Engine/Core/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree: alpha multiplies into every graphic below it, and clicks
// pass through it while it does not block raycasts.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of every enabled group on the object and above it.
  static float combinedAlpha(const GameObject& object);
  static bool allowsRaycasts(const GameObject& object);
  static bool allowsInteraction(const GameObject& object);
};

}  // namespace engine
