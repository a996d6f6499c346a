/*
 * Schedules activate by the name registered in the constructor, so the two strings must match.
 */
#include "Source/DelayedActivation.h"

#include "Engine/Core/GameObject.h"
#include "Source/FireworksDisplay.h"

DelayedActivation::DelayedActivation() { defineMethod("activate", &DelayedActivation::activate); }

void DelayedActivation::activateInSeconds(float seconds) { invoke("activate", seconds); }

void DelayedActivation::activate() {
  gameObject().setActive(true);
  FireworksDisplay::instance->playFireworkSFX();
}
