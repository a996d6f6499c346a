#pragma once

#include <array>
#include <string>

#include "Engine/Core/Component.h"
#include "Source/ObjectTemplate.h"

// A ring of random letter tiles, the first straight above the centre, the others anticlockwise.
class WordWheel : public engine::Component {
 public:
  static constexpr int letterCount = 26;

  // The tile to copy; carries a WheelLetter.
  ObjectTemplate letterPrefab;
  int wheelSize = 7;
  float wheelRadius = 200;
  std::array<std::string, letterCount> letterStrings{};
  std::array<int, letterCount> letterScores{};

  void start() override;
  void populateWheel();

 private:
  void addTile(int index, float degrees);
};
