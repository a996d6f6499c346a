#pragma once

#include <SDL.h>

namespace engine {

// Draws a part of an ARGB8888 picture with straight alpha over a surface, clipped, in one pass:
// the software renderer's own copy costs more per call than a small piece takes to blend.
// Opaque pixels are copied and clear ones skipped, so no search for opaque parts is needed.
class SurfaceBlend {
 public:
  // The part of source lands at its own place moved by offset, at the given overall alpha.
  static void draw(SDL_Surface& source, const SDL_Rect& part, SDL_Point offset, Uint8 alpha, SDL_Surface& target,
                   const SDL_Rect& clip);

 private:
  // Whether the target's pixels are 32-bit words with the colour where ARGB8888 has it.
  static bool blendsDirectly(const SDL_Surface& target);
  static void blendRows(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, SDL_Point to, Uint8 alpha);
};

}  // namespace engine
