/*
 * Builds textured boxes and cylinders as vertex and triangle lists. Flat four-cornered faces go
 * through addQuad, which appends its own four vertices each time, so neighbouring faces share
 * positions but never vertices and can carry different uv. Cylinder caps are instead fans around a
 * centre vertex, written straight into the same lists.
 */
#include "Engine/Space/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Mesh::addQuad(const std::array<Vector3, 4>& corners, Rect uv) {
  // Must be read before the vertices are added, as the triangles count from it: a box's third face
  // starts at 8 and gets triangles 8, 9, 10 and 8, 10, 11.
  const auto first = static_cast<std::uint32_t>(vertices.size());
  // Corners run counter-clockwise from the bottom left, seen from outside; uv y runs down.
  vertices.push_back({corners[0], {uv.x, uv.y + uv.height}});
  vertices.push_back({corners[1], {uv.x + uv.width, uv.y + uv.height}});
  vertices.push_back({corners[2], {uv.x + uv.width, uv.y}});
  vertices.push_back({corners[3], {uv.x, uv.y}});
  triangles.push_back({first, first + 1, first + 2});
  triangles.push_back({first, first + 2, first + 3});
}

Mesh Mesh::box(Vector3 size, const std::array<Rect, 6>& faceUV) {
  const float x = size.x / 2;
  const float y = size.y / 2;
  const float z = size.z / 2;
  Mesh mesh;
  mesh.addQuad({{{x, -y, -z}, {x, -y, z}, {x, y, z}, {x, y, -z}}}, faceUV[positiveX]);
  mesh.addQuad({{{-x, -y, z}, {-x, -y, -z}, {-x, y, -z}, {-x, y, z}}}, faceUV[negativeX]);
  mesh.addQuad({{{-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}}}, faceUV[positiveY]);
  mesh.addQuad({{{-x, -y, z}, {x, -y, z}, {x, -y, -z}, {-x, -y, -z}}}, faceUV[negativeY]);
  mesh.addQuad({{{x, -y, z}, {-x, -y, z}, {-x, y, z}, {x, y, z}}}, faceUV[positiveZ]);
  mesh.addQuad({{{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z}}}, faceUV[negativeZ]);
  return mesh;
}

Mesh Mesh::cylinder(float radius, float height, int segments, Rect topUV, Rect bottomUV, Rect sideUV) {
  Mesh mesh;
  // Fewer than three segments would enclose no volume, so lower, zero and negative counts become
  // 3.
  const int count = std::max(segments, 3);
  const float top = height / 2;
  const auto rim = [&](int i, float y) {
    // The wrap makes rim(count) equal rim(0) exactly, so rounding in the sine and cosine cannot
    // leave a gap where the side closes.
    const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(i % count) / static_cast<float>(count);
    return Vector3{radius * std::cos(turn), y, radius * std::sin(turn)};
  };
  const auto capUV = [](Rect uv, Vector3 point, float r) {
    return Vector2{uv.x + uv.width * (0.5f + point.x / (2 * r)), uv.y + uv.height * (0.5f + point.z / (2 * r))};
  };
  for (const bool upper : {true, false}) {
    const float y = upper ? top : -top;
    const Rect uv = upper ? topUV : bottomUV;
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0, y, 0}, capUV(uv, {}, radius)});
    for (int i = 0; i < count; ++i) mesh.vertices.push_back({rim(i, y), capUV(uv, rim(i, y), radius)});
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
      const std::uint32_t a = centre + 1 + i;
      // Wraps the last triangle back to the first rim vertex: with 8 segments, i = 7 joins centre
      // + 8 to centre + 1.
      const std::uint32_t b = centre + 1 + (i + 1) % static_cast<std::uint32_t>(count);
      // Seen from above the rim runs counter-clockwise; from below, clockwise.
      mesh.triangles.push_back(upper ? std::array<std::uint32_t, 3>{centre, a, b} : std::array<std::uint32_t, 3>{centre, b, a});
    }
  }
  for (int i = 0; i < count; ++i) {
    // Unlike the rim, u does not wrap: with 4 segments the last strip spans 0.75 to 1 of the
    // width, so the texture ends at its right edge instead of running back to the left.
    const float u0 = sideUV.x + sideUV.width * static_cast<float>(i) / static_cast<float>(count);
    const float u1 = sideUV.x + sideUV.width * static_cast<float>(i + 1) / static_cast<float>(count);
    mesh.addQuad({{rim(i, -top), rim(i + 1, -top), rim(i + 1, top), rim(i, top)}}, {u0, sideUV.y, u1 - u0, sideUV.height});
  }
  return mesh;
}

}  // namespace engine
