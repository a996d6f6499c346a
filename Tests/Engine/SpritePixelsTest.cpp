/*
 * Checks when a sprite's decoded pixels exist in memory and when they are released. A sprite built
 * on a source function makes its pixels on demand and shares them while someone holds them; the
 * tests count those calls or compare the bytes. The loader tests do the same with picture files,
 * including broken ones. The drawing tests then follow the renderer, which fits textures to the
 * drawn size and holds the pixels longer while that size keeps changing.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/SdlHandles.h"
#include "Engine/Render/SpriteLoader.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/UIFactory.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::Sprite;

// Also true for an empty buffer, so the tests that use it check the size first.
bool allClear(const Sprite::Pixels& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t byte) { return byte == 0; });
}

TEST(SpritePixelsTest, ASpriteFromASourceMakesItsPixelsOnlyWhileSomeoneHoldsThem) {
  int made = 0;
  const Sprite sprite("counted", 2, 1, [&made] {
    ++made;
    // Two pixels of four bytes each, the exact size a 2 x 1 sprite needs.
    return Sprite::Pixels(8, 255);
  });
  EXPECT_FALSE(sprite.pixelsMade());
  EXPECT_EQ(made, 0) << "nothing is made before it is wanted";
  {
    const auto first = sprite.pixels();
    // Both calls happen while first still holds the buffer, so the same pointer must come back and
    // the counter must not move.
    EXPECT_EQ(sprite.pixels(), first) << "held pixels are shared, not made again";
    EXPECT_TRUE(sprite.pixelsMade());
  }
  EXPECT_FALSE(sprite.pixelsMade()) << "the last holder let them go";
  EXPECT_TRUE(sprite.isOpaque()) << "known from the pixels once made, without making them again";
  EXPECT_EQ(made, 1);
  // The holder from the block above is gone, so this asks the source a second time.
  EXPECT_EQ(*sprite.pixels(), Sprite::Pixels(8, 255));
  EXPECT_EQ(made, 2);
}

TEST(SpritePixelsTest, ASpriteGivenItsPixelsKeepsThem) {
  const Sprite sprite = Sprite::solid("kept", 2, 2, 1, 2, 3);
  // The shared pointer returned here dies with the statement, so the weak one stays valid only if
  // the sprite itself holds the pixels.
  const std::weak_ptr<const Sprite::Pixels> pixels = sprite.pixels();
  EXPECT_FALSE(pixels.expired());
  EXPECT_TRUE(sprite.pixelsMade());
}

struct FailingSourceCase {
  std::string name;
  Sprite::PixelSource source;
};

class SpriteFailingSourceTest : public ::testing::TestWithParam<FailingSourceCase> {};

TEST_P(SpriteFailingSourceTest, ShowsClearAtItsOwnSize) {
  const Sprite sprite("failing", 3, 2, GetParam().source);
  const auto pixels = sprite.pixels();
  // The sprite needs 24 bytes. Sources that throw, give 4 or give 64 must all end in a buffer of
  // that size, so that code walking the pixels by width and height stays within it.
  ASSERT_EQ(pixels->size(), 3u * 2u * 4u);
  EXPECT_TRUE(allClear(*pixels));
  // The wrongly sized sources hold only 255, so opacity has to come from the clear replacement and
  // not from what they returned.
  EXPECT_FALSE(sprite.isOpaque());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFailingSourceTest,
    ::testing::Values(
        FailingSourceCase{"Throws", []() -> Sprite::Pixels { throw std::runtime_error("the file is gone"); }},
        FailingSourceCase{"GivesTooFewBytes", [] { return Sprite::Pixels(4, 255); }},
        FailingSourceCase{"GivesTooManyBytes", [] { return Sprite::Pixels(64, 255); }}),
    [](const auto& info) { return info.param.name; });

// A 3 x 2 PNG of known pixels, written through SDL_image as the game's assets are.
class SpriteLoaderTest : public ::testing::Test {
 protected:
  static Sprite::Pixels known() {
    Sprite::Pixels pixels(3 * 2 * 4);
    // Gives 5, 15 and so on up to 235, which still fits a byte. All 24 values differ, so swapped
    // channels or rows would show, and the alpha values are partial, so altered colours would too.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 10 + 5);
    return pixels;
  }

  std::filesystem::path writePng(const std::string& name) const {
    Sprite::Pixels pixels = known();
    // The surface uses this memory without copying it, so pixels must stay alive until the file is
    // saved. A row is 12 bytes long.
    const engine::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 3, 2, 32, 3 * 4, SDL_PIXELFORMAT_RGBA32));
    const auto file = folder.path() / name;
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) throw std::runtime_error("no test picture");
    return file;
  }

  void write(const std::string& name, const std::string& bytes) const {
    // Replaces the whole content if the file exists, and closes it before returning.
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }

  const testing_support::TemporaryFolder folder;
};

TEST_F(SpriteLoaderTest, APngIsDecodedOnlyWhenItsPixelsAreWantedAndAgainAfterTheyWereLetGo) {
  const auto file = writePng("known.png");
  const auto sprite = engine::SpriteLoader::load(file, "known");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width(), 3);
  EXPECT_EQ(sprite->height(), 2);
  EXPECT_FALSE(sprite->pixelsMade()) << "the header alone gives the size";
  // The buffer is held only for this statement, so the next line finds it gone and the comparison
  // after that decodes the file anew.
  EXPECT_EQ(*sprite->pixels(), known());
  EXPECT_FALSE(sprite->pixelsMade());
  EXPECT_EQ(*sprite->pixels(), known()) << "decoded again, the same";

  // With no pixels held, the next request has to go back to the disk. The size still comes from
  // the sprite, which keeps its 3 x 2.
  write("known.png", "no longer a picture");
  const auto pixels = sprite->pixels();
  ASSERT_EQ(pixels->size(), known().size());
  EXPECT_TRUE(allClear(*pixels)) << "a file broken since shows clear";
}

struct UnreadableCase {
  std::string name;
  std::string bytes;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test,
// and TestWithParam would bring in a second Test base.
class SpriteLoaderUnreadableTest : public SpriteLoaderTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SpriteLoaderUnreadableTest, GivesNoSprite) {
  write("bad.png", GetParam().bytes);
  EXPECT_EQ(engine::SpriteLoader::load(folder.path() / "bad.png", "bad"), nullptr);
}

// The lengths are given explicitly because the header contains zero bytes, at which a plain
// literal would end. HeaderCutShort is the 8-byte PNG signature alone. ZeroWidth goes on for 24
// bytes, through the IHDR chunk's width of 0 and height of 2.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteLoaderUnreadableTest,
                         ::testing::Values(UnreadableCase{"Text", "not a picture at all, but long enough"},
                                           UnreadableCase{"Empty", ""},
                                           UnreadableCase{"HeaderCutShort", std::string("\x89PNG\r\n\x1a\n", 8)},
                                           UnreadableCase{"ZeroWidth", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"
                                                                                   "\0\0\0\0\0\0\0\x02",
                                                                                   24)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SpriteLoaderTest, AnotherFormatUnderThePngNameIsDecodedForItsSizeAndAgainWhenWanted) {
  Sprite::Pixels pixels = known();
  const engine::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 3, 2, 32, 3 * 4, SDL_PIXELFORMAT_RGBA32));
  const auto file = folder.path() / "bitmap.png";
  // The content is a BMP despite the name, so there is no PNG header to read the size from and the
  // file has to be decoded once just for that. Those pixels are then dropped like any others.
  ASSERT_EQ(SDL_SaveBMP(surface.get(), file.c_str()), 0);
  const auto sprite = engine::SpriteLoader::load(file, "bitmap");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width(), 3);
  EXPECT_EQ(sprite->height(), 2);
  EXPECT_FALSE(sprite->pixelsMade());
  EXPECT_EQ(*sprite->pixels(), known());
}

TEST_F(SpriteLoaderTest, AMissingFileGivesNoSprite) {
  EXPECT_EQ(engine::SpriteLoader::load(folder.path() / "missing.png", "missing"), nullptr);
}

// One image of a counted sprite on a 100 x 100 canvas drawn 1:1.
class DrawnSpritePixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sprite = std::make_shared<const Sprite>("counted", 4, 4, [this] {
      ++made;
      // Copies the bytes out, since the temporary sprite that holds them is gone after the return.
      return *Sprite::solid("blue", 4, 4, 0, 0, 255).pixels();
    });
    harness.loadScene([this](engine::Scene& scene) {
      auto& canvas = engine::ui::createCanvas(scene, "Canvas", {100, 100});
      image = &engine::ui::createImage(canvas.gameObject(), "Image", sprite, engine::Anchors::bottomLeft(), {40, 40},
                                       {30, 30});
    });
  }

  // The image stays centred on (30, 30), so a new side length moves all four edges.
  void resize(float side) { engine::RectTransform::of(image->gameObject())->setSize({side, side}); }
  // Draws that fit nothing anew: only the image's alpha changes.
  void drawFading(int count) {
    // Alpha starts at 1 and the steps begin with 0.5, so each draw sees a change. An even count
    // ends on 1 again, which later pixel checks rely on.
    for (int step = 0; step < count; ++step) {
      image->color.a = step % 2 == 0 ? 0.5f : 1.0f;
      renderer.render(harness.engine());
    }
  }

  testing_support::Harness harness;
  engine::OffscreenRenderer renderer{100, 100};
  std::shared_ptr<const Sprite> sprite;
  engine::Image* image = nullptr;
  int made = 0;
};

TEST_F(DrawnSpritePixelsTest, OnlyTheFittedTextureStaysAfterADraw) {
  ASSERT_TRUE(renderer.render(harness.engine()));
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(sprite->pixelsMade()) << "the decoded pixels go once the texture is made";
  EXPECT_NEAR(renderer.pixel(30, 70).b, 1, 0.02f);

  // Forty draws at one size pass first, so that the resize counts as a single change and not as
  // part of an animation.
  drawFading(40);
  resize(20);
  ASSERT_TRUE(renderer.render(harness.engine()));
  EXPECT_EQ(made, 2) << "a new size long after the last makes the pixels again";
  EXPECT_FALSE(sprite->pixelsMade());
  EXPECT_NEAR(renderer.pixel(30, 70).b, 1, 0.02f);
  // The point lies inside the old square, 10 to 50, but outside the new one, 20 to 40.
  EXPECT_NEAR(renderer.pixel(45, 55).b, 0, 0.02f) << "drawn at the new size";
}

TEST_F(DrawnSpritePixelsTest, ASpriteThatKeepsChangingSizeIsMadeOnceForItsAnimation) {
  ASSERT_TRUE(renderer.render(harness.engine()));
  for (int step = 1; step <= 10; ++step) {
    // Sizes 41 to 50, each new. The first of them makes the pixels again, and the other nine must
    // reuse the held buffer.
    resize(40.0f + static_cast<float>(step));
    ASSERT_TRUE(renderer.render(harness.engine())) << "step " << step;
  }
  EXPECT_EQ(made, 2) << "made for the first draw, then once more when it began to change size";
  EXPECT_TRUE(sprite->pixelsMade()) << "held while it animates";
  // These draws keep the size fixed. The test asks only that the pixels are gone by the end of
  // them, not at which draw.
  drawFading(120);
  EXPECT_FALSE(sprite->pixelsMade()) << "let go once it stopped changing size";
}

// A pulse comes back to sizes already fitted; while it goes on, its pixels stay for the sizes it
// has not reached yet.
TEST_F(DrawnSpritePixelsTest, APulseOverSizesAlreadyFittedKeepsItsPixelsForTheNextNewSize) {
  ASSERT_TRUE(renderer.render(harness.engine()));
  for (int cycle = 0; cycle < 6; ++cycle) {
    for (int step = 1; step <= 20; ++step) {
      // The side climbs from 41 to 50 and falls back to 40. After the first climb no size is new,
      // so 110 draws follow without anything to fit, yet the size changes in each of them.
      resize(40.0f + static_cast<float>(step <= 10 ? step : 20 - step));
      ASSERT_TRUE(renderer.render(harness.engine())) << "cycle " << cycle << " step " << step;
    }
  }
  // A size the pulse never reached. Had the pixels been released during the repeats, this draw
  // would make them a third time.
  resize(55);
  ASSERT_TRUE(renderer.render(harness.engine()));
  EXPECT_EQ(made, 2) << "made for the first draw and once for the whole pulse";
}

}  // namespace
