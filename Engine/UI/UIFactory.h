#pragma once

#include <memory>
#include <string>

#include "Engine/UI/Anchors.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Vector2.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Toggle;
class InputField;

// Builds interface objects in code, as the scenes are built. Each creates a child object of the
// parent with a RectTransform placed by anchors, size and anchored position.
namespace ui {

Canvas& createCanvas(Scene& scene, std::string name, Vector2 referenceSize = {1080, 1920});
RectTransform& createRect(GameObject& parent, std::string name, Anchors anchors = Anchors::center(),
                          Vector2 size = {100, 100}, Vector2 position = {});
Image& createImage(GameObject& parent, std::string name, std::shared_ptr<const Sprite> sprite,
                   Anchors anchors = Anchors::center(), Vector2 size = {100, 100}, Vector2 position = {});
Text& createText(GameObject& parent, std::string name, std::string text, float fontSize = 36,
                 Anchors anchors = Anchors::stretch(), Vector2 size = {}, Vector2 position = {});
// A text in one colour that lets clicks through to what lies under it.
Text& createLabel(GameObject& parent, std::string name, std::string text, float fontSize, Color color,
                  Anchors anchors = Anchors::center(), Vector2 size = {}, Vector2 position = {});
// An image that takes clicks, with a centred label child named "Label" when the label is not empty.
Button& createButton(GameObject& parent, std::string name, std::shared_ptr<const Sprite> sprite, std::string label,
                     Anchors anchors = Anchors::center(), Vector2 size = {300, 100}, Vector2 position = {});
// A box image with a check-mark child image named "Checkmark" that shows while on.
Toggle& createToggle(GameObject& parent, std::string name, std::shared_ptr<const Sprite> box,
                     std::shared_ptr<const Sprite> checkmark, Anchors anchors = Anchors::center(),
                     Vector2 size = {80, 80}, Vector2 position = {});
// A background image with "Text" and "Placeholder" label children.
InputField& createInputField(GameObject& parent, std::string name, std::shared_ptr<const Sprite> background,
                             std::string placeholder, float fontSize = 36, Anchors anchors = Anchors::center(),
                             Vector2 size = {600, 100}, Vector2 position = {});

}  // namespace ui
}  // namespace engine
