#pragma once

#include "Engine/Core/SceneManager.h"

// Registers the game's scenes by build index: 0 the persistent scene, 1 the game scene, then the
// side modes' scenes.
void registerScenes(engine::SceneManager& scenes);
