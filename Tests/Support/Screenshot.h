#pragma once

#include <filesystem>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Render/OffscreenRenderer.h"

namespace testing_support {

// Draws the whole frame and keeps it where MAHJONG_SCREENSHOT_DIR says (that is how the pictures
// in docs/ are made), or else in the given folder; answers the file written, empty when none was.
std::filesystem::path renderShot(engine::OffscreenRenderer& renderer, engine::Engine& engine,
                                 const std::filesystem::path& fallbackFolder, const std::string& fileName);

}  // namespace testing_support
