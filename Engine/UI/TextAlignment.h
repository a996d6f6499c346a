/*
 * Names the nine places where text can sit in its rectangle.
 */
#pragma once

namespace engine {

enum class TextAlignment {
  topLeft,
  top,
  topRight,
  left,
  center,
  right,
  bottomLeft,
  bottom,
  bottomRight,
};

}  // namespace engine
