#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Source/WordWheel.h"

// Deals the word wheel a fresh ring of letters on request.
class WordWheelDriver : public engine::Component {
 public:
  engine::Ref<WordWheel> wheel;

  void newLetters();
};
