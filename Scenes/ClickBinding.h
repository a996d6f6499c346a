#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

// Holds a button's binding for as long as the button lives; the target may go first.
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
