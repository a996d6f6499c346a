#pragma once

#include <array>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "Source/UI/UIScreen.h"

// A rival's vault: four closed chests, of which the player opens three before the mode returns
// to the board.
class UIScreenVault : public UIScreen {
 public:
  static constexpr int chestCount = 4;
  static constexpr int chestsPerVisit = 3;

  std::vector<engine::Ref<engine::GameObject>> chestClosedObjects;
  std::vector<engine::Ref<engine::GameObject>> chestOpenObjects;
  std::array<bool, chestCount> openedChest{};
  int openedChestCount = 0;
  engine::Ref<engine::Text> rivalPlayerText;

  void onShow() override;
  void openChest(int index);
  void setRivalPlayerName(const std::string& name);

 private:
  bool isChest(int index) const;
};
