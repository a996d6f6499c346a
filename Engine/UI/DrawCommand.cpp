/*
 * Decides whether two draw commands would show the same, field by field and stopping at the first
 * difference. Discrete fields must match exactly, while geometry and colour may differ by a small
 * tolerance. The relation is not transitive: many steps that each pass can add up to a visible
 * change.
 */
#include "Engine/UI/DrawCommand.h"

#include <cmath>

namespace engine {
namespace {

// Canvas units, scale factors, sprite fractions and colour channels below which nothing shows.
constexpr float positionTolerance = 0.01f;
// Much tighter than the position tolerance because these factors multiply coordinates: an error of
// 1e-5 shifts a point 1000 units out by 0.01.
constexpr float scaleTolerance = 1e-5f;
constexpr float uvTolerance = 1e-4f;
// About a quarter of one step of an 8-bit channel, 1/255 or 0.0039.
constexpr float colorTolerance = 1e-3f;

// A NaN compares false here, so a command holding one does not even look like itself.
bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

bool near(const Rect& a, const Rect& b, float tolerance) {
  return near(a.x, b.x, tolerance) && near(a.y, b.y, tolerance) && near(a.width, b.width, tolerance) &&
         near(a.height, b.height, tolerance);
}

bool near(const Transform2D& a, const Transform2D& b) {
  return near(a.a, b.a, scaleTolerance) && near(a.b, b.b, scaleTolerance) && near(a.c, b.c, scaleTolerance) &&
         near(a.d, b.d, scaleTolerance) && near(a.tx, b.tx, positionTolerance) && near(a.ty, b.ty, positionTolerance);
}

bool near(const Color& a, const Color& b) {
  return near(a.r, b.r, colorTolerance) && near(a.g, b.g, colorTolerance) && near(a.b, b.b, colorTolerance) &&
         near(a.a, b.a, colorTolerance);
}

bool near(const std::array<Vector2, 3>& a, const std::array<Vector2, 3>& b, float tolerance) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!near(a[i].x, b[i].x, tolerance) || !near(a[i].y, b[i].y, tolerance)) return false;
  }
  return true;
}

}  // namespace

// Asked of every command of every frame: the comparisons are inlined into one body.
[[gnu::flatten]] bool DrawCommand::looksLike(const DrawCommand& other) const {
  // Sprites are compared by pointer, so two separate objects with equal content count as
  // different.
  return kind == other.kind && sprite == other.sprite && codePoint == other.codePoint &&
         fontSize == other.fontSize && bold == other.bold && near(transform, other.transform) &&
         near(rect, other.rect, positionTolerance) && near(uv, other.uv, uvTolerance) && near(color, other.color) &&
         (kind != Kind::triangle ||
          (near(corners, other.corners, positionTolerance) && near(cornerUV, other.cornerUV, uvTolerance)));
}

}  // namespace engine
