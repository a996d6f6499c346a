/*
 * Publishes the bar as the shared instance through which a pressed button reaches the others.
 */
#include "Source/NavigationBar.h"

#include "Source/NavigationButton.h"

void NavigationBar::awake() { instance = this; }

void NavigationBar::unpressButtons() {
  for (const auto& button : navigationButtons) button->setPressed(false);
}
