/*
 * Picks one child of the tooltip group, leaves it as the only active one and returns its name, or
 * an empty string for an empty group.
 */
#include "Source/UI/UILoadingScreen.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

std::string UILoadingScreen::selectRandomTooltip() {
  const int count = static_cast<int>(tooltips->childCount());
  if (count == 0) {
    engine::Log::error("UILoadingScreen: the tooltip group has no tooltips");
    return {};
  }
  const int index = engine::Random::shared().range(0, count);
  // All are switched off first, so that the tooltip of an earlier pick does not stay up beside the
  // new one.
  for (int i = 0; i < count; ++i) tooltips->child(i).setActive(false);
  engine::GameObject& chosen = tooltips->child(index);
  chosen.setActive(true);
  return chosen.name();
}
