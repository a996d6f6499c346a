/*
 * Shows a popup, holds its close button back for closeButtonDelay and opens the quiz on dismissal.
 */
#include "Source/AdvertPopup.h"

#include "Source/QuizManager.h"

AdvertPopup::AdvertPopup() { defineMethod("showCloseButton", &AdvertPopup::showCloseButton); }

void AdvertPopup::awake() {
  instance = this;
  // Hidden from the start; get() still finds it because instance is already set.
  gameObject().setActive(false);
}

void AdvertPopup::show() {
  gameObject().setActive(true);
  closeButton->setActive(false);
  invoke("showCloseButton", closeButtonDelay);
}

void AdvertPopup::showCloseButton() { closeButton->setActive(true); }

void AdvertPopup::onDismiss() {
  gameObject().setActive(false);
  QuizManager::get()->show();
}
