/*
 * Writes the number, then shows the object unless it is 0; negatives show too.
 */
#include "Source/NotificationBadge.h"

#include <string>

#include "Engine/Core/GameObject.h"

void NotificationBadge::setValue(int value) {
  valueText->text = std::to_string(value);
  gameObject().setActive(value != 0);
}
