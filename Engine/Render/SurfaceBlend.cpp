#include "Engine/Render/SurfaceBlend.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255 rounded, for each of two 16-bit lanes holding at most 255 * 255.
std::uint32_t divideLanesBy255(std::uint32_t lanes) {
  lanes += 0x00800080;
  return ((lanes + ((lanes >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// Source over target by this alpha: colours mixed, the target's alpha covered. Exact at 0 and
// 255, so clear and opaque pixels need no case of their own.
std::uint32_t over(std::uint32_t source, std::uint32_t target, std::uint32_t alpha) {
  const std::uint32_t rest = 255 - alpha;
  const std::uint32_t redBlue = divideLanesBy255((source & 0x00FF00FF) * alpha + (target & 0x00FF00FF) * rest);
  const std::uint32_t sourceAlphaGreen = 0x00FF0000 | ((source >> 8) & 0xFF);
  const std::uint32_t alphaGreen = divideLanesBy255(sourceAlphaGreen * alpha + ((target >> 8) & 0x00FF00FF) * rest);
  return redBlue | (alphaGreen << 8);
}

std::uint32_t scaledAlpha(std::uint32_t alpha, std::uint32_t overall) {
  const std::uint32_t product = alpha * overall + 128;
  return (product + (product >> 8)) >> 8;
}

#if defined(__SSE2__)
// x / 255 rounded in each 16-bit lane holding at most 255 * 255.
__m128i divideBy255(__m128i lanes) {
  lanes = _mm_add_epi16(lanes, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(lanes, _mm_srli_epi16(lanes, 8)), 8);
}

// Two pixels widened to 16-bit channels over two others, each by the alpha in its lanes.
__m128i overWide(__m128i source, __m128i target, __m128i alpha) {
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return divideBy255(_mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(target, rest)));
}

// Each pixel's alpha, scaled by the overall alpha, in all four 16-bit lanes of its channels.
__m128i alphaLanes(__m128i wide, __m128i overall) {
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
  return divideBy255(_mm_mullo_epi16(alpha, overall));
}

// Four pixels at a time; the source's alpha channel counts as opaque so that the result's alpha
// is the covered target's.
int blendFour(const std::uint32_t* source, std::uint32_t* target, int count, std::uint32_t overall) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i overallLanes = _mm_set1_epi16(static_cast<short>(overall));
  int done = 0;
  for (; done + 4 <= count; done += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done));
    // Most of a tile is opaque or clear: such runs need neither the target's pixels nor the mix.
    const int opaqueLanes = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, opaque), opaque));
    if (opaqueLanes == 0xFFFF && overall == 255) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(target + done), pixels);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, opaque), zero)) == 0xFFFF) continue;
    const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + done));
    const __m128i coloured = _mm_or_si128(pixels, opaque);
    const __m128i low = overWide(_mm_unpacklo_epi8(coloured, zero), _mm_unpacklo_epi8(below, zero),
                                 alphaLanes(_mm_unpacklo_epi8(pixels, zero), overallLanes));
    const __m128i high = overWide(_mm_unpackhi_epi8(coloured, zero), _mm_unpackhi_epi8(below, zero),
                                  alphaLanes(_mm_unpackhi_epi8(pixels, zero), overallLanes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + done), _mm_packus_epi16(low, high));
  }
  return done;
}
#else
int blendFour(const std::uint32_t*, std::uint32_t*, int, std::uint32_t) { return 0; }
#endif

void blendRow(const std::uint32_t* source, std::uint32_t* target, int count, std::uint32_t overall) {
  for (int i = blendFour(source, target, count, overall); i < count; ++i) {
    const std::uint32_t pixel = source[i];
    target[i] = over(pixel, target[i], scaledAlpha(pixel >> 24, overall));
  }
}

const std::uint32_t* rowOf(const SDL_Surface& surface, int x, int y) {
  const auto* bytes = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
  return reinterpret_cast<const std::uint32_t*>(bytes) + x;
}

std::uint32_t* rowOf(SDL_Surface& surface, int x, int y) {
  auto* bytes = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
  return reinterpret_cast<std::uint32_t*>(bytes) + x;
}

}  // namespace

void SurfaceBlend::draw(SDL_Surface& source, const SDL_Rect& part, SDL_Point offset, Uint8 alpha, SDL_Surface& target,
                        const SDL_Rect& clip) {
  if (alpha == 0) return;
  const SDL_Rect bounds{0, 0, target.w, target.h};
  SDL_Rect allowed;
  SDL_Rect placed{part.x + offset.x, part.y + offset.y, part.w, part.h};
  SDL_Rect drawn;
  if (!SDL_IntersectRect(&clip, &bounds, &allowed) || !SDL_IntersectRect(&placed, &allowed, &drawn)) return;
  const SDL_Rect from{drawn.x - offset.x, drawn.y - offset.y, drawn.w, drawn.h};
  if (blendsDirectly(target)) {
    blendRows(source, from, target, {drawn.x, drawn.y}, alpha);
    return;
  }
  SDL_SetSurfaceBlendMode(&source, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(&source, alpha);
  SDL_Rect to = drawn;
  SDL_BlitSurface(&source, &from, &target, &to);
}

bool SurfaceBlend::blendsDirectly(const SDL_Surface& target) {
  const Uint32 format = target.format->format;
  return (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(&target);
}

void SurfaceBlend::blendRows(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, SDL_Point to,
                             Uint8 alpha) {
  for (int row = 0; row < from.h; ++row) {
    const std::uint32_t* sourceRow = rowOf(source, from.x, from.y + row);
    std::uint32_t* targetRow = rowOf(target, to.x, to.y + row);
    blendRow(sourceRow, targetRow, from.w, alpha);
  }
}

}  // namespace engine
