#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Engine/UI/Sprite.h"
#include "Services/ShareSheet.h"

namespace services {

// A desktop has no share sheet: a confirm-or-cancel dialog of the game's own, drawn over the
// newest scene. Confirming copies the text to the clipboard and writes the picture into the
// data folder, so the player can paste both wherever they like.
class LocalShareSheet : public ShareSheet {
 public:
  static constexpr const char* pictureFileName = "share-picture.jpg";

  struct Options {
    std::filesystem::path dataDir;
    // Each answers false when it failed.
    std::function<bool(const std::string& text)> copyText;
    std::function<bool(const engine::Sprite& picture, const std::filesystem::path& file)> writeJpeg;
  };

  explicit LocalShareSheet(Options options);

  // Fails at once when no scene is loaded to show the dialog in.
  void share(Content content, Completion completion) override;

 private:
  static Result deliver(const Options& options, const Content& content);

  Options options_;
};

}  // namespace services
