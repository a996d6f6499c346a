#pragma once

#include <array>
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/UI/Anchors.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Transform2D.h"
#include "Engine/UI/Vector2.h"
#include "Engine/UI/Vector3.h"

namespace engine {

class GameObject;

// The placement of an interface object inside its parent's rectangle.
// Canvas space is the root canvas's own frame: origin at its lower-left corner, y up, in canvas
// units; it is what the engine calls a world position. Sibling order is the GameObject's child order.
class RectTransform : public Component {
 public:
  Vector2 anchorMin = Vector2::half();
  Vector2 anchorMax = Vector2::half();
  Vector2 pivot = Vector2::half();
  // The pivot's offset from the anchor point (the anchors interpolated by the pivot).
  Vector2 anchoredPosition;
  // The size beyond the anchors' span; the whole size when both anchors coincide.
  Vector2 sizeDelta{100, 100};
  Vector3 localScale = Vector3::one();
  // Rotation about z in degrees, counter-clockwise.
  float localRotation = 0;

  static RectTransform* of(const GameObject& object);

  void setAnchors(Anchors anchors) {
    anchorMin = anchors.min;
    anchorMax = anchors.max;
  }
  RectTransform* parentRect() const;
  // The parent's rect in the parent's frame; none when the parent has no RectTransform.
  std::optional<Rect> parentRectangle() const;

  // This rectangle in its own frame, relative to the pivot.
  Rect rect() const;
  // The same for a walk down the tree that knows its parent's rectangle already; none when the
  // parent has no RectTransform.
  Rect rectWithin(const std::optional<Rect>& parentRectangle) const;
  Vector2 size() const { return rect().size(); }
  // Changes sizeDelta so that the rectangle has this size in its parent.
  void setSize(Vector2 size);

  // The local frame (pivot at the origin) to canvas space and back, through every parent's
  // position, scale and rotation.
  Transform2D localToCanvas() const;
  // This frame to the parent's frame.
  Transform2D localToParent() const;
  Transform2D localToParentWithin(const std::optional<Rect>& parentRectangle) const;
  Transform2D canvasToLocal() const { return localToCanvas().inverse(); }
  Vector2 localToCanvasPoint(Vector2 localPoint) const { return localToCanvas().apply(localPoint); }
  Vector2 canvasToLocalPoint(Vector2 canvasPoint) const { return canvasToLocal().apply(canvasPoint); }

  // The pivot in canvas space.
  Vector2 position() const { return localToCanvasPoint({0, 0}); }
  // Moves anchoredPosition so that the pivot lands on this canvas point.
  void setPosition(Vector2 canvasPoint);
  // The four corners in canvas space: lower left, upper left, upper right, lower right.
  std::array<Vector2, 4> canvasCorners() const;
  // The axis-aligned bounds of the corners in canvas space.
  Rect canvasRect() const;
  Vector2 canvasCenter() const { return localToCanvasPoint(rect().center()); }
  bool containsCanvasPoint(Vector2 canvasPoint) const { return rect().contains(canvasToLocalPoint(canvasPoint)); }
};

}  // namespace engine
