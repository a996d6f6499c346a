/*
 * Passes a press on to the onClick subscribers without its pointer details.
 */
#include "Engine/UI/Button.h"

namespace engine {

void Button::onPress(const PointerEvent&) { onClick.emit(); }

}  // namespace engine
