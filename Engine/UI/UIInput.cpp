/*
 * Finds what a pointer position hits, climbs to the nearest object with a click handler, and turns
 * a matching press and release into handler calls. raycast feeds handlerObjectAt, which both
 * pointerDown and pointerUp use; pressed_ carries the press target between them. Keys and typed
 * text meet the focused field first, and keys that it does not hold back are emitted through
 * keyPressed. A press elsewhere ends the focused field's edit.
 */
#include "Engine/UI/UIInput.h"

#include <memory>

#include "Engine/Core/Engine.h"
#include "Engine/Core/EntryPoint.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/PointerClickHandler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIDrawList.h"

namespace engine {
namespace {

bool isRaycastTarget(const GameObject& object, Vector2 canvasPoint) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const auto* graphic = dynamic_cast<const Graphic*>(&object.component(i));
    // The first live, enabled graphic with raycastTarget set decides for the whole object; later
    // graphics are not consulted.
    if (!graphic || !graphic->isAlive() || !graphic->enabled() || !graphic->raycastTarget) continue;
    const RectTransform* rect = RectTransform::of(object);
    return rect && rect->containsCanvasPoint(canvasPoint) && CanvasGroup::allowsRaycasts(object);
  }
  return false;
}

// Depth first in draw order, so the last hit is the topmost.
void lastHitIn(GameObject& object, Vector2 canvasPoint, GameObject*& hit) {
  if (!object.isAlive() || !object.activeSelf()) return;
  if (isRaycastTarget(object, canvasPoint)) hit = &object;
  for (std::size_t i = 0; i < object.childCount(); ++i) lastHitIn(object.child(i), canvasPoint, hit);
}

std::vector<PointerClickHandler*> handlersOn(const GameObject& object) {
  std::vector<PointerClickHandler*> handlers;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.component(i);
    if (!component.isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<PointerClickHandler*>(&component)) handlers.push_back(handler);
  }
  return handlers;
}

}  // namespace

GameObject* UIInput::raycast(Vector2 canvasPoint) const {
  GameObject* hit = nullptr;
  // hit carries over from canvas to canvas, so a later canvas replaces an earlier one's hit.
  for (GameObject* canvas : UIDrawList::canvasesInDrawOrder(Engine::current())) lastHitIn(*canvas, canvasPoint, hit);
  return hit;
}

GameObject* UIInput::handlerObjectAt(Vector2 canvasPoint) const {
  // Only the topmost hit is climbed: a graphic with no handler on it or its ancestors blocks
  // handlers drawn beneath it.
  for (GameObject* object = raycast(canvasPoint); object; object = object->parent()) {
    if (!handlersOn(*object).empty()) return object;
  }
  return nullptr;
}

GameObject* UIInput::click(Vector2 canvasPoint) {
  pointerDown(canvasPoint);
  return pointerUp(canvasPoint);
}

GameObject* UIInput::clickObject(const GameObject& object) {
  const RectTransform* rect = RectTransform::of(object);
  if (!rect) return nullptr;
  return click(rect->canvasCenter());
}

void UIInput::pointerDown(Vector2 canvasPoint) {
  GameObject* target = handlerObjectAt(canvasPoint);
  pressed_ = target;
  InputField* field = focused_.get();
  if (field && (!target || target != &field->gameObject())) field->endEdit();
}

GameObject* UIInput::pointerUp(Vector2 canvasPoint) {
  GameObject* target = handlerObjectAt(canvasPoint);
  const bool samePress = target && target == pressed_.get();
  // Cleared before the handlers run, so a release without a new press delivers nothing.
  pressed_ = nullptr;
  if (!samePress) return nullptr;
  const Ref<GameObject> alive(target);
  const PointerEvent event{canvasPoint};
  for (PointerClickHandler* handler : handlersOn(*target)) {
    // A handler may destroy the object, which stops the remaining ones.
    if (!alive) break;
    // What a click runs must not end the frame that delivered it.
    EntryPoint::run([&] { handler->onPointerClick(event); }, [&] { return "click on " + alive->name(); });
  }
  return target;
}

void UIInput::pressKey(const std::string& name) {
  if (InputField* field = focused_.get()) {
    if (name == "Return" || name == "Escape") {
      field->endEdit();
      return;
    }
    if (name == "Backspace") {
      field->backspace();
      return;
    }
    // Keys that type text belong to the field.
    if (name.size() == 1 || name == "Space") return;
  }
  // With a field focused, "Tab" or "F5" still gets here, while "A" or "7" does not.
  keyPressed.emit(name);
}

void UIInput::typeText(std::string_view typed) {
  if (InputField* field = focused_.get()) field->typeText(typed);
}

void UIInput::setFocusedInputField(InputField* field) {
  InputField* previous = focused_.get();
  if (previous == field) return;
  // Focus moves before the old field ends its edit, so whatever endEdit runs already sees the new
  // field as focused.
  focused_ = field;
  if (previous) previous->endEdit();
}

}  // namespace engine
