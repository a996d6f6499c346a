#pragma once

#include "Engine/Core/SceneManager.h"

// Registers the game's two scenes by build index: 0 the persistent scene, 1 the game scene.
void registerScenes(engine::SceneManager& scenes);
