/*
 * Registers the component as the shared instance on awake; Initialise is empty.
 */
#include "Source/AttributionController.h"

void AttributionController::awake() { instance = this; }

void AttributionController::Initialise() {}
