#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/UI/DrawCommand.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Transform2D.h"
#include "Engine/UI/Vector2.h"
#include "Engine/UI/Vector3.h"

namespace engine {

class Camera;

// Shows what a camera sees of its scene's meshes inside this object's rectangle: textured
// triangles, back faces culled, painted by layer and far to near, lit from the camera's upper left. The
// rectangle's own aspect shapes the view; the scene keeps the camera's aspect the same.
class MeshViewport : public Graphic {
 public:
  Ref<Camera> camera;

  // The view's triangles for the frame, in the rectangle's local frame.
  void appendTriangles(const Rect& rect, const Transform2D& transform, float alpha, std::vector<DrawCommand>& out) const;
  // Where a point of the scene shows in a rectangle of this view's proportions, or on the canvas;
  // none behind the camera or without one.
  std::optional<Vector2> pointInRect(Vector3 world, const Rect& rect) const;
  std::optional<Vector2> canvasPointOf(Vector3 world) const;
};

}  // namespace engine
