/*
 * Keeps the side modes in one table, from which both the registration and the lookup by name take
 * their numbers. A scene's build index is firstBuildIndex plus its place in the table, so
 * inserting or moving an entry renumbers the scenes behind it.
 */
#include "Scenes/ModeScenes.h"

#include <array>

#include "Scenes/DiceBoardScene.h"
#include "Scenes/DiceTableScene.h"
#include "Scenes/FishScene.h"
#include "Scenes/MergeGridScene.h"
#include "Scenes/QuizScene.h"
#include "Scenes/RingScene.h"
#include "Scenes/WordWheelScene.h"

namespace {

// Entry holds a plain function pointer; the last builder goes through a lambda without captures,
// which converts to one.
constexpr std::array entries{
    ModeScenes::Entry{DiceBoardScene::sceneName, &DiceBoardScene::build},
    ModeScenes::Entry{RingScene::sceneName, &RingScene::build},
    ModeScenes::Entry{QuizScene::sceneName, &QuizScene::build},
    ModeScenes::Entry{FishScene::sceneName, &FishScene::build},
    ModeScenes::Entry{WordWheelScene::sceneName, &WordWheelScene::build},
    ModeScenes::Entry{MergeGridScene::sceneName, &MergeGridScene::build},
    ModeScenes::Entry{DiceTableScene::sceneName, [](engine::Scene& scene) { DiceTableScene::build(scene); }},
};

}  // namespace

std::span<const ModeScenes::Entry> ModeScenes::all() { return entries; }

void ModeScenes::registerAll(engine::SceneManager& scenes) {
  int buildIndex = firstBuildIndex;
  for (const Entry& entry : entries) scenes.registerScene(buildIndex++, entry.name, entry.build);
}

// Must count as registerAll does: "quiz" stands at place 2, so both give it 10 + 2 = 12. An
// unknown name gives nullopt.
std::optional<int> ModeScenes::buildIndexOf(std::string_view name) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (name == entries[i].name) return firstBuildIndex + static_cast<int>(i);
  }
  return std::nullopt;
}
