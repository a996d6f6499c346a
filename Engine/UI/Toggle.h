#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Selectable.h"

namespace engine {

// An on/off switch; a click flips it. The graphic (a check mark) is enabled exactly while on.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Emits onValueChanged when the value changes.
  void setIsOn(bool value);
  void setIsOnWithoutNotify(bool value);

  void awake() override;

 protected:
  void onPress(const PointerEvent& event) override;

 private:
  void showGraphic() const;

  bool isOn_ = true;
};

}  // namespace engine
