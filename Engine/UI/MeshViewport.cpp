/*
 * Turns the meshes of the camera's scene into flat triangle commands inside a rectangle. Vertices
 * go from object to world to view space and are then projected; triangles that face away or reach
 * the near plane are dropped, the rest shaded, sorted and appended. No depth is passed on, so
 * their order alone decides what covers what. The point queries share the same Projection, so a
 * world point lands where a vertex there would be drawn.
 */
#include "Engine/UI/MeshViewport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Space/Camera.h"
#include "Engine/Space/MeshRenderer.h"
#include "Engine/Space/Transform3D.h"

namespace engine {
namespace {

struct ViewTriangle {
  int layer;
  float depth;
  DrawCommand command;
};

Vector3 cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Faces turned to the light show at full brightness, faces turned away at this share.
constexpr float ambientShare = 0.55f;
// In view space, so the light moves with the camera: it comes from the left, above and behind the
// viewer.
const Vector3 towardsLight = Vector3{-0.4f, 0.7f, -0.6f}.normalized();

class Projection {
 public:
  // Half the vertical angle in radians gives focal_: 60 degrees makes it about 1.73, so y / z =
  // 0.577 reaches the rectangle's top edge.
  Projection(const Camera& camera, const Transform3D& eye, const Rect& rect)
      : inverseRotation_(eye.rotation().inverse()),
        position_(eye.position()),
        nearPlane_(camera.nearClipPlane),
        focal_(1 / std::tan(camera.fieldOfView / 2 * 0.017453292f)),
        rect_(rect) {}

  Vector3 toView(Vector3 world) const { return inverseRotation_.rotate(world - position_); }
  bool visible(Vector3 view) const { return view.z > nearPlane_; }
  // Needs a point that passed visible(), since it divides by z. The aspect is the rectangle's, not
  // the camera's, so shapes keep their proportions. Points outside the view are not clamped.
  Vector2 toRect(Vector3 view) const {
    const float aspect = rect_.height > 0 ? rect_.width / rect_.height : 1;
    const float x = view.x / view.z * focal_ / aspect;
    const float y = view.y / view.z * focal_;
    return {rect_.x + (x + 1) / 2 * rect_.width, rect_.y + (y + 1) / 2 * rect_.height};
  }

 private:
  Quaternion inverseRotation_;
  Vector3 position_;
  float nearPlane_;
  float focal_;
  Rect rect_;
};

void addMesh(const MeshRenderer& renderer, const Transform3D& placement, const Projection& projection,
             const DrawCommand& base, std::vector<ViewTriangle>& triangles) {
  std::vector<Vector3> view;
  view.reserve(renderer.mesh->vertices.size());
  for (const Mesh::Vertex& vertex : renderer.mesh->vertices) {
    view.push_back(projection.toView(placement.transformPoint(vertex.position)));
  }
  for (const auto& triangle : renderer.mesh->triangles) {
    const Vector3 a = view[triangle[0]];
    const Vector3 b = view[triangle[1]];
    const Vector3 c = view[triangle[2]];
    // One corner at or before the near plane drops the whole triangle; nothing is cut at the
    // plane.
    if (!projection.visible(a) || !projection.visible(b) || !projection.visible(c)) continue;
    ViewTriangle drawn{renderer.sortingLayer, (a.z + b.z + c.z) / 3, base};
    DrawCommand& command = drawn.command;
    for (std::size_t i = 0; i < 3; ++i) {
      command.corners[i] = projection.toRect(view[triangle[i]]);
      command.cornerUV[i] = renderer.mesh->vertices[triangle[i]].uv;
    }
    const Vector2 ab = command.corners[1] - command.corners[0];
    const Vector2 ac = command.corners[2] - command.corners[0];
    // Twice the signed area, y up: (0,0), (1,0), (0,1) gives 1 and stays; the reverse winding
    // gives -1 and goes as a back face. Zero, seen edge-on, goes too.
    if (ab.x * ac.y - ab.y * ac.x <= 0) continue;
    // The view space is left-handed, so an outward normal is (c - a) x (b - a).
    const float facing = dot(cross(c - a, b - a).normalized(), towardsLight);
    // A facing of 0.5 gives 0.55 + 0.45 * 0.5 = 0.775; zero or less gives 0.55.
    const float light = ambientShare + (1 - ambientShare) * std::max(facing, 0.0f);
    command.color = Color{renderer.color.r * light, renderer.color.g * light, renderer.color.b * light,
                          renderer.color.a * base.color.a};
    command.sprite = renderer.texture;
    triangles.push_back(std::move(drawn));
  }
}

}  // namespace

void MeshViewport::appendTriangles(const Rect& rect, const Transform2D& transform, float alpha,
                                   std::vector<DrawCommand>& out) const {
  const Camera* viewer = camera.get();
  const Transform3D* eye = viewer ? Transform3D::of(viewer->gameObject()) : nullptr;
  if (!eye || rect.width <= 0 || rect.height <= 0) return;
  const Projection projection(*viewer, *eye, rect);
  DrawCommand base;
  base.kind = DrawCommand::Kind::triangle;
  base.transform = transform;
  base.rect = rect;
  base.color = color.withAlpha(color.a * alpha);
  std::vector<ViewTriangle> triangles;
  viewer->gameObject().scene().forEachObject([&](GameObject& object) {
    const auto* renderer = object.getComponent<MeshRenderer>();
    const Transform3D* placement = Transform3D::of(object);
    if (renderer && placement && renderer->mesh && renderer->isActiveAndEnabled()) {
      addMesh(*renderer, *placement, projection, base, triangles);
    }
  });
  // Layer outranks depth: layer 0 at depth 1 is painted before layer 1 at depth 9. Being stable,
  // the sort leaves ties in the order they were gathered.
  std::stable_sort(triangles.begin(), triangles.end(), [](const auto& a, const auto& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.depth > b.depth;
  });
  for (ViewTriangle& triangle : triangles) out.push_back(std::move(triangle.command));
}

// None without a camera and its Transform3D, or for a point not beyond the near plane. A point
// outside the view still gets a position, outside rect.
std::optional<Vector2> MeshViewport::pointInRect(Vector3 world, const Rect& rect) const {
  const Camera* viewer = camera.get();
  const Transform3D* eye = viewer ? Transform3D::of(viewer->gameObject()) : nullptr;
  if (!eye) return std::nullopt;
  const Projection projection(*viewer, *eye, rect);
  const Vector3 view = projection.toView(world);
  if (!projection.visible(view)) return std::nullopt;
  return projection.toRect(view);
}

std::optional<Vector2> MeshViewport::canvasPointOf(Vector3 world) const {
  const RectTransform* placement = RectTransform::of(gameObject());
  if (!placement) return std::nullopt;
  const std::optional<Vector2> local = pointInRect(world, placement->rect());
  if (!local) return std::nullopt;
  return placement->localToCanvasPoint(*local);
}

}  // namespace engine
