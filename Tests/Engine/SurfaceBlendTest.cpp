/*
 * Checks how engine::SurfaceBlend::draw lays one surface over another by comparing target pixels
 * with colours worked out by hand. A table of uniform colours is drawn at widths 1 to 11, followed
 * by a row of mixed pixels, a draw cut by the clip and the target's edge, and a 16-bit target.
 * Each test fills both surfaces, asserts that they exist, draws and then reads the target back.
 * The pixel reader assumes four bytes a pixel, so the 16-bit test reads its pixel itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "Engine/Render/SdlHandles.h"
#include "Engine/Render/SurfaceBlend.h"

namespace {

// Returns a null pointer when SDL can't create the surface, so callers assert on it before
// drawing. The colour is written as a raw pixel value, which means ARGB only because the formats
// used here keep red, green and blue in those places.
engine::SurfacePtr filledSurface(int width, int height, Uint32 format, std::uint32_t argb) {
  engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
  if (surface) SDL_FillRect(surface.get(), nullptr, argb);
  return surface;
}

std::uint32_t pixelAt(const SDL_Surface& surface, int x, int y) {
  // The pitch is in bytes and may exceed width * 4, so the row is found on a byte pointer before
  // the cast to 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

struct BlendCase {
  std::string name;
  std::uint32_t source;
  std::uint32_t target;
  Uint8 overall;
  // Colour is source * a + target * (1 - a), where a is own alpha times overall alpha. With 0x80
  // and 128 that is 128 * 128 / 255 = 64, so white over black gives 0x40 in each channel.
  std::uint32_t expected;
};

class SurfaceBlendTest : public ::testing::TestWithParam<BlendCase> {};

// Every row length from one pixel up, so that both the four-at-a-time part and the rest count.
TEST_P(SurfaceBlendTest, EveryPixelOfARowBlendsAlike) {
  const BlendCase& blend = GetParam();
  for (int width = 1; width <= 11; ++width) {
    const auto source = filledSurface(width, 2, SDL_PIXELFORMAT_ARGB8888, blend.source);
    const auto target = filledSurface(width, 2, SDL_PIXELFORMAT_ARGB8888, blend.target);
    ASSERT_TRUE(source && target);
    engine::SurfaceBlend::draw(*source, {0, 0, width, 2}, {0, 0}, blend.overall, *target, {0, 0, width, 2});
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(pixelAt(*target, x, y), blend.expected) << "width " << width << " at " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceBlendTest,
    ::testing::Values(BlendCase{"OpaqueReplaces", 0xFF102030, 0xFF0000FF, 255, 0xFF102030},
                      BlendCase{"ClearLeavesTheTargetAlphaAndAll", 0x00FFFFFF, 0x80123456, 255, 0x80123456},
                      BlendCase{"HalfAlphaMixesAndKeepsAnOpaqueTargetOpaque", 0x80FF0000, 0xFF0000FF, 255, 0xFF80007F},
                      BlendCase{"OverallAlphaFadesAnOpaqueSource", 0xFFFF0000, 0xFF0000FF, 128, 0xFF80007F},
                      BlendCase{"OverallAndOwnAlphaMultiply", 0x80FFFFFF, 0xFF000000, 128, 0xFF404040},
                      BlendCase{"ACoverOverAClearTargetLeavesItsOwnAlpha", 0x80FF0000, 0x00000000, 255, 0x80800000},
                      BlendCase{"NoOverallAlphaDrawsNothing", 0xFFFF0000, 0xFF0000FF, 0, 0xFF0000FF}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

// Opaque, clear and half-covering pixels side by side blend each as it would alone.
TEST(SurfaceBlendMixedRowTest, NeighboursOfAnotherKindDoNotChangeAPixelsBlend) {
  const std::uint32_t row[] = {0xFF102030, 0x00FFFFFF, 0x80FF0000, 0xFF102030, 0xFF102030, 0xFF102030,
                               0xFF102030, 0x80FF0000, 0x00FFFFFF, 0x00FFFFFF, 0x80FF0000};
  const std::uint32_t below = 0xFF0000FF;
  const auto expected = [](std::uint32_t pixel) {
    return pixel == 0xFF102030 ? 0xFF102030u : pixel == 0x80FF0000 ? 0xFF80007Fu : 0xFF0000FFu;
  };
  // The surface is exactly as wide as the array and one row high, so the copy below can ignore the
  // pitch.
  const int width = static_cast<int>(std::size(row));
  const auto source = filledSurface(width, 1, SDL_PIXELFORMAT_ARGB8888, 0);
  const auto target = filledSurface(width, 1, SDL_PIXELFORMAT_ARGB8888, below);
  ASSERT_TRUE(source && target);
  std::copy(std::begin(row), std::end(row), static_cast<std::uint32_t*>(source->pixels));
  engine::SurfaceBlend::draw(*source, {0, 0, width, 1}, {0, 0}, 255, *target, {0, 0, width, 1});
  for (int x = 0; x < width; ++x) EXPECT_EQ(pixelAt(*target, x, 0), expected(row[x])) << "at " << x;
}

TEST(SurfaceBlendClipTest, OnlyThePartInsideTheClipAndTheTargetChanges) {
  const auto source = filledSurface(8, 8, SDL_PIXELFORMAT_ARGB8888, 0xFFFF0000);
  const auto target = filledSurface(10, 10, SDL_PIXELFORMAT_RGB888, 0xFF000000);
  ASSERT_TRUE(source && target);
  // The source's part from (2, 2) lands at (6, 6) and runs past the target's edge; the clip cuts its left.
  engine::SurfaceBlend::draw(*source, {2, 2, 6, 6}, {4, 4}, 255, *target, {7, 0, 10, 10});
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // The position {4, 4} is where the source's own corner would lie, so its part starts at 4 +
      // 2 = 6. The target ends it at column and row 9, and the clip drops column 6.
      const bool inside = x >= 7 && y >= 6;
      // RGB888 has no alpha, so the top byte is masked off before comparing.
      EXPECT_EQ(pixelAt(*target, x, y) & 0xFFFFFF, inside ? 0xFF0000u : 0u) << x << "," << y;
    }
  }
}

// A target of another layout takes the general path and still shows the blend.
TEST(SurfaceBlendFormatTest, ASixteenBitTargetGetsTheBlendToo) {
  const auto source = filledSurface(4, 1, SDL_PIXELFORMAT_ARGB8888, 0x80FF0000);
  engine::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 16, SDL_PIXELFORMAT_RGB565));
  ASSERT_TRUE(source && target);
  SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, 0, 0, 255));
  engine::SurfaceBlend::draw(*source, {0, 0, 4, 1}, {0, 0}, 255, *target, {0, 0, 4, 1});
  Uint8 r = 0;
  Uint8 g = 0;
  Uint8 b = 0;
  SDL_GetRGB(static_cast<const Uint16*>(target->pixels)[3], target->format, &r, &g, &b);
  // Five bits give steps of about 255 / 31 = 8, so a tolerance of 12 accepts the levels next to
  // the exact half mix. Green is zero on both sides and must stay exact.
  EXPECT_NEAR(r, 128, 12);
  EXPECT_EQ(g, 0);
  EXPECT_NEAR(b, 127, 12);
}

}  // namespace
