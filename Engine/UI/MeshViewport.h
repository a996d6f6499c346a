#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/UI/DrawCommand.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Transform2D.h"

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
};

}  // namespace engine
