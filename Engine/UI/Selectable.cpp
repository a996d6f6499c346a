/*
 * Passes a click on to onPress only if the control's own flag, its active state and its canvas
 * groups allow it.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/CanvasGroup.h"

namespace engine {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(gameObject());
}

void Selectable::onPointerClick(const PointerEvent& event) {
  if (isInteractable()) onPress(event);
}

}  // namespace engine
