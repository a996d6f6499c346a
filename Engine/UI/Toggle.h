#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch; a click flips it. The graphic (a check mark) is enabled exactly while on.
// In a group, turning it on turns the group's other toggles off.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Emits onValueChanged when the value changes.
  void setIsOn(bool value);
  // Changes the value, and the group's other toggles, without telling any listener.
  void setIsOnWithoutNotify(bool value);
  // Leaves the toggle's old group; none leaves it in no group.
  void setGroup(ToggleGroup* group);

  void awake() override;
  void onDestroy() override;

 protected:
  void onPress(const PointerEvent& event) override;

 private:
  void set(bool value, bool notify);
  void showGraphic() const;

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
