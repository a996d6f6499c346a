#pragma once

#include <functional>

#include "Engine/Core/Component.h"

// Throws the dice of a side mode. A roller may show the throw over some frames (the 3D table) or
// draw at once (the plain roller); either way the mode moves only when the dice have landed.
class DiceRoller : public engine::Component {
 public:
  using Landed = std::function<void(int total)>;

  // Throws `dice` dice whose total is drawn in [minTotal, maxTotal); `landed` runs with that total
  // once the dice rest.
  virtual void roll(int dice, int minTotal, int maxTotal, Landed landed) = 0;
};
