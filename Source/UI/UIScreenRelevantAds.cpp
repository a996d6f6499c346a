/*
 * Passes either answer to PlayerSettings and closes. show does not look for an earlier answer, so
 * its caller must decide whether to ask.
 */
#include "Source/UI/UIScreenRelevantAds.h"

#include "Engine/Core/GameObject.h"
#include "Source/PlayerSettings.h"

void UIScreenRelevantAds::show() { gameObject().setActive(true); }

void UIScreenRelevantAds::onAccept() {
  PlayerSettings::instance->setAdTargetingEnabled(true);
  gameObject().setActive(false);
}

void UIScreenRelevantAds::onDeny() {
  PlayerSettings::instance->setAdTargetingEnabled(false);
  gameObject().setActive(false);
}
