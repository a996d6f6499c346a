#pragma once

#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

// Scenes bind onClick to a public operation of a screen component.
class Button : public Selectable {
 public:
  Event<> onClick;

 protected:
  void onPress(const PointerEvent& event) override;
};

}  // namespace engine
