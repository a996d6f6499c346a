/*
 * Shares content through a dialog in the game: share() picks the scene and opens the dialog, and
 * deliver() does the copying and writing when the dialog calls it.
 */
#include "Services/LocalShareSheet.h"

#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Services/ShareSheetDialog.h"

namespace services {

LocalShareSheet::LocalShareSheet(Options options) : options_(std::move(options)) {}

void LocalShareSheet::share(Content content, Completion completion) {
  engine::SceneManager& scenes = engine::Engine::current().sceneManager();
  if (scenes.sceneCount() == 0) {
    engine::Log::error("share sheet: no scene to show the dialog in");
    // Without a scene the completion runs inside this call, before share() returns.
    completion(Result::failed);
    return;
  }
  engine::Scene& scene = scenes.scene(scenes.sceneCount() - 1);
  // The delivery lambda owns copies of the options and content and calls a static method, so it
  // does not depend on this object still existing.
  ShareSheetDialog::open(
      scene, content, [options = options_, content] { return deliver(options, content); }, std::move(completion));
}

// The text goes first: when the picture then fails, the result is failed although the text is
// already on the clipboard. An unset function counts as a failure, and content without an image
// needs only the text.
ShareSheet::Result LocalShareSheet::deliver(const Options& options, const Content& content) {
  if (!options.copyText || !options.copyText(content.text)) {
    engine::Log::error("share sheet: the text could not go to the clipboard");
    return Result::failed;
  }
  if (content.image) {
    const std::filesystem::path file = options.dataDir / pictureFileName;
    if (!options.writeJpeg || !options.writeJpeg(*content.image, file)) {
      engine::Log::error("share sheet: the picture could not be written to " + file.string());
      return Result::failed;
    }
    engine::Log::info("share sheet: the picture is in " + file.string());
  }
  engine::Log::info("share sheet: shared to " + content.target);
  return Result::done;
}

}  // namespace services
