/*
 * Registers itself as the shared instance and ignores tracked events.
 */
#include "Source/FBController.h"

void FBController::awake() { instance = this; }

void FBController::trackEvent(const std::string& /*eventName*/, float /*amount*/) {}
