#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/UI/Rect.h"
#include "Engine/UI/Vector2.h"
#include "Engine/UI/Vector3.h"

namespace engine {

// Triangles in an object's own space, textured by uv (0..1 of the texture, y down). A front
// face winds counter-clockwise seen from outside.
struct Mesh {
  struct Vertex {
    Vector3 position;
    Vector2 uv;
  };
  // The faces of a box by the axis pointing out of them.
  enum Face { positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ };

  std::vector<Vertex> vertices;
  std::vector<std::array<std::uint32_t, 3>> triangles;

  // A box of the given size around the origin; each face shows its own part of the texture.
  static Mesh box(Vector3 size, const std::array<Rect, 6>& faceUV);
  // A cylinder around the y axis: the top (+y) and bottom caps and the side band.
  static Mesh cylinder(float radius, float height, int segments, Rect topUV, Rect bottomUV, Rect sideUV);

 private:
  void addQuad(const std::array<Vector3, 4>& corners, Rect uv);
};

}  // namespace engine
