/*
 * Keeps the menu entries and runs the chosen one as a cloud function. Entries are added first and
 * appear on the buttons at the next lazyButtonRefresh. A press locks the screen, remembers the
 * function's name and sends it; cancelBurgerMenuOption lifts that lock.
 */
#include "Source/UI/BurgerMenu.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Source/AdsManager.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/FullScreenLock.h"

namespace {

constexpr std::int32_t retryOnce = 1;

}  // namespace

void BurgerMenu::clearOptions() {
  titles.clear();
  actions.clear();
}

void BurgerMenu::addOption(std::string title, std::string eventName) {
  titles.push_back(std::move(title));
  actions.push_back(std::move(eventName));
}

void BurgerMenu::lazyButtonRefresh() {
  for (const auto& button : buttons) {
    if (button) button->gameObject().setActive(false);
  }
  // Three titles on five buttons show the first three; titles beyond the last button stay hidden.
  const std::size_t shown = std::min(buttons.size(), titles.size());
  for (std::size_t i = 0; i < shown; ++i) {
    if (buttons[i]) buttons[i]->gameObject().setActive(true);
    if (i < buttonTitles.size() && buttonTitles[i]) buttonTitles[i]->text = titles[i];
  }
}

void BurgerMenu::pressOption(int index) {
  if (actions.empty()) return;
  FullScreenLock::instance->show(true);
  const bool inRange = index >= 0 && static_cast<std::size_t>(index) < actions.size();
  // Stored before the attempt, which reads the name from this field. With three entries, index 5
  // or -1 picks entry 0.
  lastBurgerMenuActionName = actions[inRange ? static_cast<std::size_t>(index) : 0];
  attemptBurgerMenuOptionWithRetry();
  gameObject().setActive(false);
}

void BurgerMenu::attemptBurgerMenuOptionWithRetry() {
  FullScreenLock::instance->show(true);
  engine::Json parameters = engine::Json::object();
  // Built anew on each attempt, so a retry sends the progress of that moment.
  parameters["gameProgress"] = PlayFabHUB::instance->getGamePairsJSON();
  parameters["cached"] = AdsManager::instance.aliveAnd(&AdsManager::HasInterstitialCached);
  // The callbacks can run after the menu is gone, so they test this reference first.
  const engine::Ref<BurgerMenu> self(this);
  PlayFabHUB::instance->executeCloudScript(
      lastBurgerMenuActionName, std::move(parameters), retryOnce,
      [self] {
        if (self) self->attemptBurgerMenuOptionWithRetry();
      },
      [self] {
        if (self) self->cancelBurgerMenuOption();
      });
}

void BurgerMenu::cancelBurgerMenuOption() { FullScreenLock::instance->hide(); }
