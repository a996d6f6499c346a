#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

// A letter tile of the word wheel with its score.
class WheelLetter : public engine::Component {
 public:
  engine::Ref<engine::Text> letterText;
  engine::Ref<engine::Text> scoreText;
  int score = 1;
  std::string letter = "A";

  void setLetter(const std::string& str, int value);
};
