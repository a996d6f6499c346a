/*
 * Renders an engine's current frame and saves it as a picture in a folder the environment can
 * override.
 */
#include "Support/Screenshot.h"

#include <cstdlib>

namespace testing_support {

std::filesystem::path renderShot(engine::OffscreenRenderer& renderer, engine::Engine& engine,
                                 const std::filesystem::path& fallbackFolder, const std::string& fileName) {
  renderer.render(engine, true);
  const char* wanted = std::getenv("MAHJONG_SCREENSHOT_DIR");
  // A variable that is set but empty counts as unset, so the fallback folder is used.
  const std::filesystem::path folder = wanted && *wanted ? std::filesystem::path(wanted) : fallbackFolder;
  const std::filesystem::path file = folder / fileName;
  return renderer.saveScreenshot(file) ? file : std::filesystem::path{};
}

}  // namespace testing_support
