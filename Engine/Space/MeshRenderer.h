#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Space/Mesh.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Sprite.h"

namespace engine {

// Shows a mesh at its object's Transform3D in every MeshViewport whose camera sees it.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  // None draws the mesh in plain colour.
  std::shared_ptr<const Sprite> texture;
  Color color = Color::white();
  // Lower layers are painted first; within a layer, far before near. A large surface under
  // everything else, such as a floor, belongs in a lower layer than what stands on it.
  int sortingLayer = 0;
};

}  // namespace engine
