/*
 * Works out a rectangle's size and frame from its anchors and its parent's rectangle. Nothing is
 * cached here, so a changed field or parent shows in the next query. rect asks up the parent chain
 * for sizes, localToParent places the pivot in the parent's frame, and localToCanvas chains those
 * frames up to the root.
 */
#include "Engine/UI/RectTransform.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"

namespace engine {

RectTransform* RectTransform::of(const GameObject& object) { return object.getComponent<RectTransform>(); }

RectTransform* RectTransform::parentRect() const {
  const GameObject* parent = gameObject().parent();
  return parent ? of(*parent) : nullptr;
}

std::optional<Rect> RectTransform::parentRectangle() const {
  if (const RectTransform* parent = parentRect()) return parent->rect();
  return std::nullopt;
}

Rect RectTransform::rect() const { return rectWithin(parentRectangle()); }

Rect RectTransform::rectWithin(const std::optional<Rect>& parentRectangle) const {
  // The canvas gives the size only where there is no parent rectangle; a canvas nested under one
  // is laid out by its anchors.
  if (const Canvas* canvas = parentRectangle ? nullptr : gameObject().getComponent<Canvas>()) {
    const Vector2 size = canvas->size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  const Vector2 parentSize = parentRectangle.value_or(Rect{}).size();
  // Anchors at 0 and 1 in a parent 400 wide, with a sizeDelta of -20, give a width of 380.
  const Vector2 size = (anchorMax - anchorMin).scaled(parentSize) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::setSize(Vector2 size) {
  const Vector2 parentSize = parentRectangle().value_or(Rect{}).size();
  // Solves the size formula of rectWithin for sizeDelta, so the two must change together.
  sizeDelta = size - (anchorMax - anchorMin).scaled(parentSize);
}

Transform2D RectTransform::localToParent() const { return localToParentWithin(parentRectangle()); }

Transform2D RectTransform::localToParentWithin(const std::optional<Rect>& parentRectangle) const {
  Vector2 origin;
  if (!parentRectangle && gameObject().getComponent<Canvas>()) {
    // A canvas root spans canvas space from the origin.
    origin = pivot.scaled(rectWithin(parentRectangle).size());
  } else {
    const Rect parent = parentRectangle.value_or(Rect{});
    const Vector2 anchorPoint = anchorMin + (anchorMax - anchorMin).scaled(pivot);
    // The parent's min is measured from its own pivot, which puts the sum in the parent's frame:
    // for a centred parent 400 wide, a centred anchor point and an offset of 10, -200 + 200 + 10 =
    // 10.
    origin = parent.min() + anchorPoint.scaled(parent.size()) + anchoredPosition;
  }
  return Transform2D::compose(origin, localRotation, {localScale.x, localScale.y});
}

Transform2D RectTransform::localToCanvas() const {
  Transform2D transform = localToParent();
  for (const RectTransform* parent = parentRect(); parent; parent = parent->parentRect()) {
    // The parent goes on the left because the inner transform applies first.
    transform = parent->localToParent() * transform;
  }
  return transform;
}

void RectTransform::setPosition(Vector2 canvasPoint) {
  const Vector2 current = position();
  const RectTransform* parent = parentRect();
  const Transform2D toParent = parent ? parent->canvasToLocal() : Transform2D{};
  // The offset is in the parent's units, so both points are converted first: under a parent scaled
  // by 2, a move of 10 canvas units adds 5.
  anchoredPosition += toParent.apply(canvasPoint) - toParent.apply(current);
}

std::array<Vector2, 4> RectTransform::canvasCorners() const {
  const Transform2D transform = localToCanvas();
  const Rect local = rect();
  return {transform.apply(local.min()), transform.apply({local.x, local.y + local.height}),
          transform.apply(local.max()), transform.apply({local.x + local.width, local.y})};
}

Rect RectTransform::canvasRect() const {
  const auto corners = canvasCorners();
  Vector2 low = corners[0];
  Vector2 high = corners[0];
  for (const Vector2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return Rect::fromCorners(low, high);
}

}  // namespace engine
