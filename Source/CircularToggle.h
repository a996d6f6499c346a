#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

// A button that steps through a fixed list of values, showing each value's description.
class CircularToggle : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  std::vector<std::int32_t> values;
  // One per value; lists of different lengths cycle over the shorter one.
  std::vector<std::string> descriptions;
  std::int32_t index = 0;
  std::int32_t value = 0;

  void awake() override;

  void onPress();
  // A value not in the list shows as its number, at position 0.
  void setValue(std::int32_t _value);
  std::int32_t getValue() const;

 private:
  std::size_t cycleLength() const;
};
