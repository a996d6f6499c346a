#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Vector2.h"

namespace engine {

class Engine;
class GameObject;
class InputField;

// Pointer and keyboard input of the interface, without any platform: the renderer feeds it from
// the window, tests and the headless game call it directly. A platform facility of the engine,
// provided with the others (GamePlatform::provide, a test's Harness): engine::platform<UIInput>().
class UIInput {
 public:
  // The topmost active raycast target under the point, over every canvas of every loaded scene,
  // in draw order; graphics under a canvas group that blocks no raycasts are skipped. Null when none.
  GameObject* raycast(Vector2 canvasPoint) const;
  // Press and release at one point. Returns the object that took the click (the handler's), or null.
  GameObject* click(Vector2 canvasPoint);
  // Clicks the centre of the object's rectangle, as a player would tap it.
  GameObject* clickObject(const GameObject& object);
  // A click is delivered on release when press and release found the same handler.
  void pointerDown(Vector2 canvasPoint);
  GameObject* pointerUp(Vector2 canvasPoint);

  // Key presses by name: "A".."Z", "0".."9", "Space", "Return", "Escape", "Backspace", "Tab",
  // "F1".."F12". A focused input field takes Return and Backspace; every other key is announced.
  Event<std::string> keyPressed;
  void pressKey(const std::string& name);
  void typeText(std::string_view typed);

  InputField* focusedInputField() const { return focused_.get(); }
  void setFocusedInputField(InputField* field);

 private:
  GameObject* handlerObjectAt(Vector2 canvasPoint) const;

  Ref<GameObject> pressed_;
  Ref<InputField> focused_;
};

}  // namespace engine
