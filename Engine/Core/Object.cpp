/*
 * Clears the shared life flag, so remaining Refs read as none.
 */
#include "Engine/Core/Object.h"

namespace engine {

Object::~Object() { life_->alive = false; }

}  // namespace engine
