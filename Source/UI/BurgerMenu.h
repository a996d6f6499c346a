#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

// The side menu: entries sent by the server, each a title and the cloud function it calls,
// shown on a fixed set of pre-made buttons.
class BurgerMenu : public engine::Component {
 public:
  std::vector<std::string> titles;
  std::vector<std::string> actions;
  std::vector<engine::Ref<engine::Button>> buttons;
  // The caption of each button, parallel to buttons.
  std::vector<engine::Ref<engine::Text>> buttonTitles;
  // Kept for the retry, which must call the same function even after the entries changed.
  std::string lastBurgerMenuActionName;

  void clearOptions();
  void addOption(std::string title, std::string eventName);
  void lazyButtonRefresh();
  // An index outside the entries runs entry 0.
  void pressOption(int index);
  void attemptBurgerMenuOptionWithRetry();
  void cancelBurgerMenuOption();
};
