#pragma once

#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"

// Holds a control's binding for as long as the control lives; the target may go first.
class ClickBinding : public engine::Component {
 public:
  engine::Subscription subscription;
};

// Binds a button to a public operation of a scene component, as the scene builders do.
template <class T>
void bindClick(engine::Button& button, T& target, void (T::*operation)()) {
  const engine::Ref<T> receiver(target);
  button.gameObject().addComponent<ClickBinding>().subscription = button.onClick.subscribe([receiver, operation] {
    if (T* live = receiver.get()) (live->*operation)();
  });
}

// Binds a toggle's change to a public operation of a scene component that takes the new value.
template <class T>
void bindToggle(engine::Toggle& toggle, T& target, void (T::*operation)(bool)) {
  const engine::Ref<T> receiver(target);
  toggle.gameObject().addComponent<ClickBinding>().subscription =
      toggle.onValueChanged.subscribe([receiver, operation](bool isOn) {
        if (T* live = receiver.get()) (live->*operation)(isOn);
      });
}

// The same for an operation that takes one value, fixed by the scene for this button.
template <class T, class Argument>
void bindClick(engine::Button& button, T& target, void (T::*operation)(Argument), std::decay_t<Argument> argument) {
  const engine::Ref<T> receiver(target);
  button.gameObject().addComponent<ClickBinding>().subscription =
      button.onClick.subscribe([receiver, operation, argument] {
        if (T* live = receiver.get()) (live->*operation)(argument);
      });
}
