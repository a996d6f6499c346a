/*
 * Fills the merge grid scene: the shared mode shell supplies the canvas, and a grid component on
 * it receives one item per slot.
 */
#include "Scenes/MergeGridScene.h"

#include <string>

#include "Engine/UI/Image.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/ModeSceneShell.h"
#include "Scenes/SceneWidgets.h"
#include "Source/MergeGrid.h"
#include "Source/MergeItem.h"

namespace {

// Slots are 170 wide, so this leaves 20 between neighbours.
constexpr float slotSpacing = 190;
constexpr engine::Color slotTint{1, 1, 1, 0.18f};

}  // namespace

void MergeGridScene::build(engine::Scene& scene) {
  const ModeSceneShell shell(scene, "Merge grid");
  engine::GameObject& canvas = shell.canvas();
  auto& grid = canvas.addComponent<MergeGrid>();
  for (int column = 0; column < MergeGrid::columns; ++column) {
    for (int row = 0; row < MergeGrid::rows; ++row) {
      // Subtracting 2 centres five columns, with x from -380 to 380; another column count needs
      // another offset. Row 0 is at y 600 and row 5 at -350.
      const engine::Vector2 at{slotSpacing * (static_cast<float>(column) - 2), 600 - slotSpacing * static_cast<float>(row)};
      engine::Image& slot = SceneWidgets::decoration(canvas, "Slot" + std::to_string(column) + std::to_string(row),
                                                     SceneWidgets::sprite("panel"), {170, 170}, at);
      slot.color = slotTint;
      // Indexed by column first, then row, like the name: Slot23 is column 2, row 3.
      grid.mergeItems[column][row] = slot.gameObject().addComponent<MergeItem>();
    }
  }
  SceneWidgets::label(canvas, "Hint", "Nothing to merge yet", 40, {1, 1, 1, 0.75f}, {1000, 60}, {0, -640});
}
