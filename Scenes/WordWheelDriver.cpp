/*
 * Removes the wheel's old tiles, then lets it populate itself again; `wheel` must be set before
 * the first call.
 */
#include "Scenes/WordWheelDriver.h"

#include <cstddef>

#include "Engine/Core/GameObject.h"

void WordWheelDriver::newLetters() {
  const engine::GameObject& ring = wheel->gameObject();
  // Goes from the last child to the first, so that a child leaving the list does not shift those
  // still to come.
  for (std::size_t i = ring.childCount(); i-- > 0;) engine::GameObject::destroy(&ring.child(i));
  wheel->populateWheel();
}
