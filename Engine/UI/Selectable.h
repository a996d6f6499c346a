#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerClickHandler.h"

namespace engine {

// Base of the controls: a click reaches the control only while it and every canvas group above
// it are interactable.
class Selectable : public Component, public PointerClickHandler {
 public:
  bool interactable = true;

  bool isInteractable() const;
  void onPointerClick(const PointerEvent& event) final;

 protected:
  virtual void onPress(const PointerEvent& event) = 0;
};

}  // namespace engine
