/*
 * Steps through paired values and descriptions, keeping index, value and label in step. A press
 * moves to the next pair, while setValue looks up a value and falls back to showing the bare
 * number.
 */
#include "Source/CircularToggle.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

void CircularToggle::awake() {
  if (values.size() != descriptions.size()) {
    engine::Log::error("CircularToggle " + gameObject().name() + ": " + std::to_string(values.size()) +
                       " values but " + std::to_string(descriptions.size()) + " descriptions");
  }
}

std::size_t CircularToggle::cycleLength() const { return std::min(values.size(), descriptions.size()); }

void CircularToggle::onPress() {
  const std::size_t length = cycleLength();
  if (length == 0) return;
  // With three entries, index 2 wraps to (2 + 1) % 3 = 0. A negative index is raised to 0 before
  // the unsigned cast, so the next entry is 1.
  const auto next = (static_cast<std::size_t>(std::max(index, 0)) + 1) % length;
  index = static_cast<std::int32_t>(next);
  value = values[next];
  label->text = descriptions[next];
}

void CircularToggle::setValue(std::int32_t _value) {
  const std::size_t length = cycleLength();
  const auto end = values.begin() + static_cast<std::ptrdiff_t>(length);
  // With duplicate values the first position wins.
  const auto found = std::find(values.begin(), end, _value);
  if (found != end) {
    index = static_cast<std::int32_t>(found - values.begin());
    value = *found;
    label->text = descriptions[static_cast<std::size_t>(index)];
    return;
  }
  index = 0;
  value = _value;
  label->text = std::to_string(_value);
}

std::int32_t CircularToggle::getValue() const { return value; }
