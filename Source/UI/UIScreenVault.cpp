/*
 * Keeps each chest as a closed object, an open object and a flag under one index. onShow closes
 * them all and zeroes the count; openChest opens one and, at the third, switches to the "board"
 * screen.
 */
#include "Source/UI/UIScreenVault.h"

#include <cstddef>
#include <string>

#include "Engine/Core/Log.h"
#include "Source/UI/CanvasController.h"

void UIScreenVault::onShow() {
  for (const auto& chest : chestClosedObjects) chest->setActive(true);
  for (const auto& chest : chestOpenObjects) chest->setActive(false);
  openedChest.fill(false);
  openedChestCount = 0;
  gameObject().setActive(true);
}

void UIScreenVault::openChest(int index) {
  if (!isChest(index)) {
    engine::Log::error("UIScreenVault: no chest " + std::to_string(index));
    return;
  }
  // A chest already open must not count again, or repeated presses on one would use up the visit.
  if (openedChest[index]) return;
  chestClosedObjects[index]->setActive(false);
  chestOpenObjects[index]->setActive(true);
  openedChest[index] = true;
  ++openedChestCount;
  if (openedChestCount >= chestsPerVisit) CanvasController::instance->showUIScreen("board");
}

void UIScreenVault::setRivalPlayerName(const std::string& name) { rivalPlayerText->text = name + "'s Vault"; }

// The index must fit the flags and both lists, whose lengths are set separately. The sign is
// tested on its own because the cast turns a negative index into a huge one.
bool UIScreenVault::isChest(int index) const {
  const auto chest = static_cast<std::size_t>(index);
  return index >= 0 && chest < openedChest.size() && chest < chestClosedObjects.size() &&
         chest < chestOpenObjects.size();
}
