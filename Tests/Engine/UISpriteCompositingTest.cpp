/*
 * Checks that SpriteCompositing builds new sprites from others: stack lays one over another, and
 * withoutCovered clears what a cover hides. Results are read one pixel at a time as red, green,
 * blue and alpha bytes. The laziness test counts how often a source is decoded, since composing
 * waits until pixels are asked for.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/UI/Sprite.h"
#include "Engine/UI/SpriteCompositing.h"

namespace {

using engine::Sprite;
using engine::SpriteCompositing;
using Pixel = std::array<std::uint8_t, 4>;

Pixel pixelOf(const Sprite& sprite, int column, int row) {
  const auto at = static_cast<std::size_t>((row * sprite.width() + column) * 4);
  // The result of pixels() is held in a local so that all four bytes come from the same live
  // buffer.
  const auto pixels = sprite.pixels();
  return {(*pixels)[at], (*pixels)[at + 1], (*pixels)[at + 2], (*pixels)[at + 3]};
}

struct StackCase {
  std::string name;
  bool withBottom;
  bool withTop;
  std::uint8_t topAlpha;
  // Alpha is straight: half red alone keeps red at 255 with alpha 128, while over opaque blue it
  // mixes to 128 red and 127 blue.
  Pixel expected;
};

class SpriteStackTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(SpriteStackTest, TopLiesOverBottomWithStraightAlpha) {
  const StackCase& given = GetParam();
  const auto blue = std::make_shared<const Sprite>(Sprite::solid("blue", 2, 2, 0, 0, 255));
  const auto red = std::make_shared<const Sprite>(Sprite::solid("red", 2, 2, 255, 0, 0, given.topAlpha));
  const auto made =
      SpriteCompositing::stack(given.withBottom ? blue : nullptr, given.withTop ? red : nullptr, 3, 2, "made");
  // The result is 3 x 2 but the parts are 2 x 2, so column 2 is covered by neither.
  ASSERT_EQ(made->width(), 3);
  EXPECT_EQ(pixelOf(*made, 0, 0), given.expected);
  EXPECT_EQ(pixelOf(*made, 2, 1), (Pixel{0, 0, 0, 0})) << "beyond both pictures the result is clear";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteStackTest,
    ::testing::Values(StackCase{"OpaqueTopHidesBottom", true, true, 255, {255, 0, 0, 255}},
                      StackCase{"ClearTopShowsBottom", true, true, 0, {0, 0, 255, 255}},
                      StackCase{"HalfTopMixes", true, true, 128, {128, 0, 127, 255}},
                      StackCase{"HalfTopAloneKeepsItsColour", false, true, 128, {255, 0, 0, 128}},
                      StackCase{"NeitherIsClear", false, false, 255, {0, 0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(SpriteStackLazinessTest, ComposesOnlyWhenAskedAndKeepsNoPixelsOfItsParts) {
  int decoded = 0;
  // The callback makes the pixels on demand, and the counter shows when and how often it runs.
  const auto part = std::make_shared<const Sprite>("part", 2, 2, [&decoded] {
    ++decoded;
    return Sprite::Pixels(2 * 2 * 4, 255);
  });
  const auto made = SpriteCompositing::stack(part, nullptr, 2, 2, "made");
  EXPECT_EQ(decoded, 0) << "nothing is composed before it is wanted";
  EXPECT_EQ(pixelOf(*made, 1, 1), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(decoded, 1);
  EXPECT_FALSE(part->pixelsMade()) << "the part's pixels go with the composition";
  EXPECT_FALSE(made->pixelsMade());
}

TEST(SpriteWithoutCoveredTest, ClearsOnlyWhatAnOpaqueCoverHidesAtItsOffset) {
  const auto shadow = std::make_shared<const Sprite>(Sprite::solid("shadow", 4, 4, 0, 0, 0, 200));
  std::vector<std::uint8_t> coverPixels(2 * 1 * 4, 255);
  // Byte 7 is the alpha of the second pixel, as each pixel takes four bytes.
  coverPixels[7] = 254;  // the cover's second pixel is not quite opaque
  const auto cover = std::make_shared<const Sprite>("cover", 2, 1, coverPixels);
  const auto made = SpriteCompositing::withoutCovered(shadow, cover, 1, 2, "made");
  // The offset (1, 2) puts the cover's first pixel here. The second lands at (2, 2), where an
  // alpha of 254 isn't enough to clear the shadow, so its 200 stays.
  EXPECT_EQ(pixelOf(*made, 1, 2)[3], 0);
  EXPECT_EQ(pixelOf(*made, 2, 2)[3], 200);
  EXPECT_EQ(pixelOf(*made, 0, 0)[3], 200);
  EXPECT_EQ(made->name(), "made");
}

}  // namespace
