#pragma once

#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"

namespace engine {

// Holds a control's binding for as long as the control lives; the target may go first.
class ClickBinding : public Component {
 public:
  Subscription subscription;
};

// Binds a button to a public operation of a component, as the scene builders and the stand-in
// screens do; nothing happens once the component is gone.
template <class T>
void bindClick(Button& button, T& target, void (T::*operation)()) {
  const Ref<T> receiver(target);
  button.gameObject().addComponent<ClickBinding>().subscription = button.onClick.subscribe([receiver, operation] {
    if (T* live = receiver.get()) (live->*operation)();
  });
}

// Binds a toggle's change to a public operation of a scene component that takes the new value.
template <class T>
void bindToggle(Toggle& toggle, T& target, void (T::*operation)(bool)) {
  const Ref<T> receiver(target);
  toggle.gameObject().addComponent<ClickBinding>().subscription =
      toggle.onValueChanged.subscribe([receiver, operation](bool isOn) {
        if (T* live = receiver.get()) (live->*operation)(isOn);
      });
}

// The same for an operation that takes one value, fixed by the scene for this button.
template <class T, class Argument>
void bindClick(Button& button, T& target, void (T::*operation)(Argument), std::decay_t<Argument> argument) {
  const Ref<T> receiver(target);
  button.gameObject().addComponent<ClickBinding>().subscription =
      button.onClick.subscribe([receiver, operation, argument] {
        if (T* live = receiver.get()) (live->*operation)(argument);
      });
}

}  // namespace engine
