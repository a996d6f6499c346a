/*
 * Answers from the current engine on every call; game time, frame time and frame count share its
 * one clock.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Engine.h"

namespace engine {

double Time::time() { return Engine::current().clock().time; }

float Time::deltaTime() { return Engine::current().clock().deltaTime; }

std::int64_t Time::frameCount() { return Engine::current().clock().frameCount; }

double Time::realtimeSinceStartup() { return Engine::current().realtimeSinceStartup(); }

}  // namespace engine
