#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {

class Toggle;

// Radio behaviour for the toggles that joined it: turning one on turns the others off.
class ToggleGroup : public Component {
 public:
  // When false, the one toggle that is on cannot be turned off, by a click or in code.
  bool allowSwitchOff = false;

  // Turns every other member off; their listeners hear of it only when `notify` is set.
  void notifyToggleOn(const Toggle& on, bool notify);
  bool anyOtherToggleOn(const Toggle& toggle) const;

 private:
  friend class Toggle;
  void add(Toggle& toggle);
  void remove(const Toggle& toggle);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
