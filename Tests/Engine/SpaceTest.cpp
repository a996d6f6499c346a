/*
 * Checks the 3D side of the engine from the arithmetic up to the drawn picture. The first tests
 * fix the rotation conventions and how a child's pose combines with its parent's. The viewport
 * tests build on both: a camera looks at a cube through a UI element, and the mesh ends up as
 * triangles in the ordinary UI draw list. Counting those triangles tells how many faces were kept,
 * and the face colours tell which ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/Space/Camera.h"
#include "Engine/Space/Mesh.h"
#include "Engine/Space/MeshRenderer.h"
#include "Engine/Space/Quaternion.h"
#include "Engine/Space/Transform3D.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/MeshViewport.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIDrawList.h"
#include "Engine/UI/UIFactory.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Compares each component with a small tolerance, as the sines and cosines behind a rotation are
// rarely exact in float.
void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(QuaternionTest, PositiveTurnsFollowTheAxisRule) {
  // The three checks follow the cycle: a turn about x takes y to z, about y takes z to x, and
  // about z takes x to y.
  expectNear(Quaternion::euler(90, 0, 0).rotate({0, 1, 0}), {0, 0, 1});
  expectNear(Quaternion::euler(0, 90, 0).rotate({0, 0, 1}), {1, 0, 0});
  expectNear(Quaternion::euler(0, 0, 90).rotate({1, 0, 0}), {0, 1, 0});
}

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
  const Quaternion turned = Quaternion::euler(30, 40, 50);
  // A product applies its right-hand factor first, so this turns by 50 about z, then 30 about x,
  // then 40 about y. Another order would give a different vector.
  const Quaternion stepwise = Quaternion::euler(0, 40, 0) * Quaternion::euler(30, 0, 0) * Quaternion::euler(0, 0, 50);
  expectNear(turned.rotate({1, 2, 3}), stepwise.rotate({1, 2, 3}));
  expectNear(turned.inverse().rotate(turned.rotate({1, 2, 3})), {1, 2, 3});
}

TEST(QuaternionTest, TheZeroValueIsNotARotation) {
  EXPECT_TRUE(Quaternion::zero().isZero());
  // A zero quaternion has no length to divide by, so normalizing it must fall back to identity.
  EXPECT_EQ(Quaternion::zero().normalized(), Quaternion::identity());
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 0, 90)), 90, 1e-3f);
}

TEST(Transform3DTest, AChildFollowsItsParentsPose) {
  testing_support::Harness harness;
  engine::Scene& scene = harness.loadScene([](engine::Scene&) {});
  engine::GameObject& parent = scene.createObject("Parent");
  auto& outer = parent.addComponent<engine::Transform3D>();
  outer.localPosition = {1, 0, 0};
  outer.localRotation = Quaternion::euler(0, 90, 0);
  outer.localScale = {2, 2, 2};
  engine::GameObject& child = parent.createChild("Child");
  auto& inner = child.addComponent<engine::Transform3D>();
  inner.localPosition = {0, 0, 1};

  // The parent's scale makes (0, 0, 1) into (0, 0, 2), its turn makes that (2, 0, 0), and its
  // position moves it to (3, 0, 0).
  expectNear(inner.position(), {3, 0, 0});
  expectNear(inner.forward(), {1, 0, 0});
  // The way back: subtracting the parent's position leaves (0, 4, 0), the turn about y does not
  // change it, and dividing by the scale of 2 gives (0, 2, 0).
  inner.setPosition({1, 4, 0});
  expectNear(inner.localPosition, {0, 2, 0});
  // The rotation is given in world space, so the child's local rotation has to cancel the parent's
  // quarter turn.
  inner.setRotation(Quaternion::identity());
  expectNear(inner.forward(), {0, 0, 1});
}

// A camera at the origin looking along +z at a unit cube 3 units ahead, each face of its own colour.
class MeshViewportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderFacilities::provide(harness.engine(), folder.path());
    harness.loadScene([this](engine::Scene& scene) {
      engine::GameObject& eye = scene.createObject("Camera");
      eye.addComponent<engine::Transform3D>();
      auto& camera = eye.addComponent<engine::Camera>();
      camera.fieldOfView = 60;
      engine::GameObject& cube = scene.createObject("Cube");
      placement = &cube.addComponent<engine::Transform3D>();
      placement->localPosition = {0, 0, 3};
      auto& renderer = cube.addComponent<engine::MeshRenderer>();
      std::array<engine::Rect, 6> uv;
      // Each face samples the middle half of its own sixth of the texture. For face 0 that is
      // pixels 1 to 3 of columns 0 to 3, which keeps neighbouring colours from bleeding in.
      for (int face = 0; face < 6; ++face) uv[face] = {(static_cast<float>(face) + 0.25f) / 6, 0.25f, 0.5f / 6, 0.5f};
      renderer.mesh = std::make_shared<engine::Mesh>(engine::Mesh::box({1, 1, 1}, uv));
      renderer.texture = faceColours();
      auto& canvas = engine::ui::createCanvas(scene, "Canvas", {100, 100});
      auto& view = engine::ui::createRect(canvas.gameObject(), "View", engine::Anchors::stretch(), {})
                       .gameObject()
                       .addComponent<engine::MeshViewport>();
      view.camera = camera;
    });
  }

  // Six columns, one flat colour each: +x red, -x green, +y blue, -y yellow, +z cyan, -z magenta.
  static std::shared_ptr<const engine::Sprite> faceColours() {
    static constexpr std::uint8_t colours[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                                   {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 24; ++column) {
        // Each colour fills four of the 24 columns, in the face order that the texture rectangles
        // above rely on.
        const auto& colour = colours[column / 4];
        pixels.insert(pixels.end(), {colour[0], colour[1], colour[2], 255});
      }
    }
    return std::make_shared<const engine::Sprite>("faces", 24, 4, std::move(pixels));
  }

  // Collects the draw list without rendering it. A visible cube face counts as two triangles.
  std::size_t triangleCount() {
    const auto list = engine::UIDrawList::collect(harness.engine());
    return static_cast<std::size_t>(std::count_if(list.commands().begin(), list.commands().end(), [](const auto& command) {
      return command.kind == engine::DrawCommand::Kind::triangle;
    }));
  }

  // Declared before the harness, so the folder is removed only after the engine that was given it
  // is gone.
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  engine::Transform3D* placement = nullptr;
};

TEST_F(MeshViewportTest, AFaceSeenHeadOnIsTheOnlyOneDrawn) {
  EXPECT_EQ(triangleCount(), 2u);
  engine::OffscreenRenderer renderer(100, 100);
  renderer.render(harness.engine(), true);
  // The near face is -z, magenta: red and blue without green. The limits ask which channels are
  // present, not for full brightness.
  const engine::Color centre = renderer.pixel(50, 50);
  EXPECT_GT(centre.r, 0.4f);
  EXPECT_LT(centre.g, 0.1f);
  EXPECT_GT(centre.b, 0.4f);
  // The near face is 2.5 units away and takes up roughly the middle third of the view, so the
  // corner must stay empty.
  EXPECT_LT(renderer.pixel(2, 2).r + renderer.pixel(2, 2).b, 0.1f);
}

TEST_F(MeshViewportTest, TurnedCubeShowsTheFacesTurnedToTheCameraNearestLast) {
  placement->localRotation = Quaternion::euler(0, 90, 0);
  engine::OffscreenRenderer renderer(100, 100);
  renderer.render(harness.engine(), true);
  // A quarter turn about y brings the +x face round to face the camera.
  const engine::Color centre = renderer.pixel(50, 50);
  EXPECT_GT(centre.r, 0.4f);
  EXPECT_LT(centre.g + centre.b, 0.1f);
  placement->localRotation = Quaternion::euler(0, 30, 0);
  // At 30 degrees both the +x and the -z face look towards the camera, two triangles each. The top
  // and bottom stay hidden because the camera is level with the cube's centre.
  EXPECT_EQ(triangleCount(), 4u);
}

TEST_F(MeshViewportTest, AMeshBehindTheCameraDrawsNothing) {
  // The camera looks along +z, so the whole cube is now behind it.
  placement->localPosition = {0, 0, -3};
  EXPECT_EQ(triangleCount(), 0u);
}

}  // namespace
