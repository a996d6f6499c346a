/*
 * Builds interface objects by stacking helpers: place adds and fills in the rectangle, createRect
 * puts it on a new child, and createImage and createText add one graphic to that child. The
 * composite controls start from an image and hang further graphics below it as children. A
 * control's behaviour component sits on the same object as its background image and is added last,
 * once the children it refers to exist.
 */
#include "Engine/UI/UIFactory.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

namespace engine::ui {
namespace {

// Adds a RectTransform rather than looking for one, so it is meant for an object just created.
RectTransform& place(GameObject& object, Anchors anchors, Vector2 size, Vector2 position) {
  auto& rect = object.addComponent<RectTransform>();
  rect.setAnchors(anchors);
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return rect;
}

}  // namespace

// The canvas object belongs to the scene directly and has no parent here. Its rectangle keeps the
// default values; only the reference size is passed on.
Canvas& createCanvas(Scene& scene, std::string name, Vector2 referenceSize) {
  GameObject& object = scene.createObject(std::move(name));
  object.addComponent<RectTransform>();
  auto& canvas = object.addComponent<Canvas>();
  canvas.referenceSize = referenceSize;
  return canvas;
}

RectTransform& createRect(GameObject& parent, std::string name, Anchors anchors, Vector2 size, Vector2 position) {
  return place(parent.createChild(std::move(name)), anchors, size, position);
}

Image& createImage(GameObject& parent, std::string name, std::shared_ptr<const Sprite> sprite, Anchors anchors,
                   Vector2 size, Vector2 position) {
  GameObject& object = createRect(parent, std::move(name), anchors, size, position).gameObject();
  auto& image = object.addComponent<Image>();
  image.sprite = std::move(sprite);
  return image;
}

Text& createText(GameObject& parent, std::string name, std::string text, float fontSize, Anchors anchors, Vector2 size,
                 Vector2 position) {
  GameObject& object = createRect(parent, std::move(name), anchors, size, position).gameObject();
  auto& label = object.addComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

Text& createLabel(GameObject& parent, std::string name, std::string text, float fontSize, Color color, Anchors anchors,
                  Vector2 size, Vector2 position) {
  Text& label = createText(parent, std::move(name), std::move(text), fontSize, anchors, size, position);
  label.color = color;
  label.raycastTarget = false;
  return label;
}

Button& createButton(GameObject& parent, std::string name, std::shared_ptr<const Sprite> sprite, std::string label,
                     Anchors anchors, Vector2 size, Vector2 position) {
  Image& background = createImage(parent, std::move(name), std::move(sprite), anchors, size, position);
  GameObject& object = background.gameObject();
  // An empty label creates no child at all, so code that looks for "Label" must be ready to find
  // none.
  if (!label.empty()) {
    // The font follows the button's height: 100 units high gives a font size of 45. The default
    // anchors stretch the caption over the whole button.
    Text& caption = createText(object, "Label", std::move(label), size.y * 0.45f);
    // Leaves the background image as the object a raycast reports, not the caption drawn over it.
    caption.raycastTarget = false;
  }
  return object.addComponent<Button>();
}

Toggle& createToggle(GameObject& parent, std::string name, std::shared_ptr<const Sprite> box,
                     std::shared_ptr<const Sprite> checkmark, Anchors anchors, Vector2 size, Vector2 position) {
  Image& background = createImage(parent, std::move(name), std::move(box), anchors, size, position);
  GameObject& object = background.gameObject();
  // Stretched anchors with no extra size make the mark cover the box whatever size the box has.
  Image& mark = createImage(object, "Checkmark", std::move(checkmark), Anchors::stretch(), {});
  mark.raycastTarget = false;
  auto& toggle = object.addComponent<Toggle>();
  toggle.graphic = mark;
  return toggle;
}

InputField& createInputField(GameObject& parent, std::string name, std::shared_ptr<const Sprite> background,
                             std::string placeholder, float fontSize, Anchors anchors, Vector2 size, Vector2 position) {
  Image& frame = createImage(parent, std::move(name), std::move(background), anchors, size, position);
  GameObject& object = frame.gameObject();
  // Under stretched anchors the size is added to the parent's, so a font size of 36 makes both
  // texts 36 units narrower than the field.
  const Vector2 inset{-fontSize, 0};
  Text& hint = createText(object, "Placeholder", std::move(placeholder), fontSize, Anchors::stretch(), inset);
  hint.color = {0.5f, 0.5f, 0.5f, 1};
  hint.raycastTarget = false;
  hint.alignment = TextAlignment::left;
  hint.wordWrap = false;
  // Created after the placeholder, so as the later sibling it is drawn over it.
  Text& shown = createText(object, "Text", "", fontSize, Anchors::stretch(), inset);
  shown.color = Color::black();
  shown.raycastTarget = false;
  // Markup that a player types has to appear as the characters typed.
  shown.richText = false;
  shown.alignment = TextAlignment::left;
  shown.wordWrap = false;
  auto& field = object.addComponent<InputField>();
  field.textComponent = shown;
  field.placeholder = hint;
  return field;
}

}  // namespace engine::ui
