/*
 * Each enable starts a routine that plays the sparks, waits for them to stop and destroys the game
 * object.
 */
#include "Source/FireworkBurst.h"

#include "Engine/Core/GameObject.h"

FireworkBurst::FireworkBurst() { defineRoutine("burst", &FireworkBurst::burst); }

void FireworkBurst::onEnable() { startRoutine("burst"); }

engine::Routine FireworkBurst::burst() {
  sparks->play();
  co_await engine::nextFrame();
  // Sparks that are already gone end the wait too.
  co_await engine::waitWhile([this] { return sparks && sparks->isPlaying(); });
  engine::GameObject::destroy(&gameObject());
}
