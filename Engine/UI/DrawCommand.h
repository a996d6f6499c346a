#pragma once

#include <array>
#include <memory>

#include "Engine/UI/Color.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Transform2D.h"

namespace engine {

// One primitive of a frame, in canvas space: a quad of a sprite (or of plain colour), a glyph,
// or a triangle of a sprite (or of plain colour).
struct DrawCommand {
  enum class Kind { quad, glyph, triangle };

  Kind kind = Kind::quad;
  // The local frame of the object to canvas space.
  Transform2D transform;
  // The quad's rectangle in the local frame; for a glyph, its pen position is rect's corner; a
  // triangle shows only inside it.
  Rect rect;
  // Colour with every canvas group's alpha multiplied in.
  Color color;
  // Quad: null draws plain colour. The part shown is uv, in 0..1 of the sprite, y down.
  std::shared_ptr<const Sprite> sprite;
  Rect uv{0, 0, 1, 1};
  // Glyph: the character, its size in canvas units and weight.
  char32_t codePoint = 0;
  float fontSize = 0;
  bool bold = false;
  // Triangle: its corners in the local frame and where each samples the sprite (0..1, y down).
  std::array<Vector2, 3> corners{};
  std::array<Vector2, 3> cornerUV{};

  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
  // Equal up to differences far below a pixel, such as an easing that is still creeping
  // towards its target: such a frame need not be drawn again. Corners count for triangles only.
  bool looksLike(const DrawCommand& other) const;
};

}  // namespace engine
