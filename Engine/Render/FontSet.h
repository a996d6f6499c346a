#pragma once

#include <unordered_map>

#include "Engine/Render/SdlHandles.h"

namespace engine {

// The interface's fonts: DejaVu Sans (regular and bold) for text and Symbola for what DejaVu
// lacks (the Mahjong tiles), chosen per character. One handle per file, resized on demand.
class FontSet {
 public:
  static constexpr int referenceSize = 64;

  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  bool usable() const { return faces_[0].font != nullptr; }
  // The font that draws the character, set to the pixel size; null when no font loaded.
  TTF_Font* fontFor(char32_t codePoint, bool bold, int pixelSize);
  // Metrics at referenceSize pixels.
  float advance(char32_t codePoint, bool bold);
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return lineHeight_; }

 private:
  struct Face {
    FontPtr font;
    int size = 0;
  };
  Face* faceFor(char32_t codePoint, bool bold);
  static FontPtr open(const char* path);

  bool ttfStarted_ = false;
  Face faces_[3];
  float ascent_ = 0;
  float descent_ = 0;
  float lineHeight_ = 0;
  std::unordered_map<char32_t, Face*> choice_[2];
  std::unordered_map<char32_t, float> advances_[2];
};

}  // namespace engine
