/*
 * Makes the shared interface pieces by layering a few settings over the engine's UIFactory calls.
 * Pieces that must not catch clicks are built through decoration, which turns the raycast target
 * off, while layers, cards and buttons go to the factory directly. The larger widgets are put
 * together from the smaller ones: the lock from a modal layer, a spinner and a label, the progress
 * bar from a background and a decoration. Callers own the layout, and some helpers read the size
 * back from the object they are given.
 */
#include "Scenes/SceneWidgets.h"

#include <numbers>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Engine/UI/UIFactory.h"

namespace ui = engine::ui;

namespace {

// The panel sprite's rounded corner with the clear margin and shadow around its body, in its
// pixels on every side.
constexpr float panelCorner = 48;
// Keeps a bubble's text clear of its corners and at a readable distance from its edge.
constexpr engine::Vector2 bubblePadding{panelCorner, 28};
constexpr engine::Color lockTint{0.02f, 0.08f, 0.06f, 0.55f};
// A caption fills 0.45 of its button's height, as the engine's own buttons do.
constexpr float captionHeight = 0.45f;
constexpr float closeSize = 96;
constexpr float closeClearance = 12;

}  // namespace

std::shared_ptr<const engine::Sprite> SceneWidgets::sprite(const std::string& name) {
  return engine::SpriteLibrary::named(name);
}

engine::Text& SceneWidgets::label(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                                  engine::Color color, engine::Vector2 size, engine::Vector2 position) {
  return ui::createLabel(parent, std::move(name), std::move(text), fontSize, color, engine::Anchors::center(), size,
                         position);
}

engine::Image& SceneWidgets::decoration(engine::GameObject& parent, std::string name,
                                        std::shared_ptr<const engine::Sprite> image, engine::Vector2 size,
                                        engine::Vector2 position, engine::Anchors anchors) {
  engine::Image& made = ui::createImage(parent, std::move(name), std::move(image), anchors, size, position);
  made.raycastTarget = false;
  return made;
}

engine::Button& SceneWidgets::button(engine::GameObject& parent, std::string name, const std::string& spriteName,
                                     std::string caption, engine::Vector2 position, engine::Vector2 size) {
  engine::Button& made =
      ui::createButton(parent, std::move(name), sprite(spriteName), "", engine::Anchors::center(), size, position);
  // The factory gets an empty caption because the label is made here, with room for the rounded
  // ends. The parameter hides the method of the same name, so the call has to be qualified. At the
  // default height of 130 the font size is 58.5.
  if (!caption.empty()) SceneWidgets::caption(made, std::move(caption), size.y * captionHeight);
  return made;
}

engine::Text& SceneWidgets::caption(engine::Button& button, std::string text, float fontSize, engine::Color color) {
  // sizeDelta equals the real size while the button's anchors meet in a point, as those made by
  // button do; on a stretched button it would be a difference from the parent's size. The sprite's
  // cap grows with the button: at 420 wide it takes 420 * 34 / 240 = 59.5 on either side, which
  // leaves 301 for the text.
  const engine::Vector2 size = engine::RectTransform::of(button.gameObject())->sizeDelta;
  const float end = size.x * buttonEnd / buttonSpriteWidth;
  engine::Text& made = ui::createLabel(button.gameObject(), "Label", std::move(text), fontSize, color,
                                       engine::Anchors::stretch(), {-2 * end, 0});
  // Without wrapping, a long caption has to shrink to fit on its line instead of breaking into a
  // second one.
  made.wordWrap = false;
  made.bestFit = true;
  return made;
}

engine::Button& SceneWidgets::closeButton(engine::GameObject& card, std::string name) {
  const engine::Vector2 cardSize = engine::RectTransform::of(card)->sizeDelta;
  // The button's outer corner sits just inside the corner's arc, where it crosses the diagonal.
  const float arcToDiagonal = 1 - std::numbers::sqrt2_v<float> / 2;
  // Distance from a card edge to the button's centre, worked out for each axis because a card need
  // not be square. It counts on the panel sprite being stretched as a whole, corners included, so
  // a sliced bubble would get the wrong offset. For a card 512 wide the scale is 2, the sprite's
  // part is 2 * (10 + 36 * 0.293) = 41.1, and with 12 of clearance and half the button, 48, the
  // centre lies about 101 in from the right.
  const auto inward = [&](float cardLength, float edge) {
    const float scale = cardLength / panelSpriteSize;
    return scale * (edge + panelRadius * arcToDiagonal) + closeClearance + closeSize / 2;
  };
  engine::Button& close =
      ui::createButton(card, std::move(name), sprite("icon_close"), "", engine::Anchors::topRight(),
                       {closeSize, closeSize}, {-inward(cardSize.x, panelEdge.x), -inward(cardSize.y, panelEdge.y)});
  close.gameObject().getComponent<engine::Image>()->color = softInk;
  return close;
}

engine::GameObject& SceneWidgets::modalLayer(engine::GameObject& parent, std::string name, engine::Color color) {
  // Stretched with no size difference, the layer follows its parent's size. It is not made with
  // decoration, since that would let the clicks through to what it covers.
  engine::Image& layer = ui::createImage(parent, std::move(name), nullptr, engine::Anchors::stretch(), {0, 0});
  layer.color = color;
  return layer.gameObject();
}

engine::GameObject& SceneWidgets::panel(engine::GameObject& layer, engine::Vector2 size, engine::Vector2 position) {
  return ui::createImage(layer, "Panel", sprite("panel"), engine::Anchors::center(), size, position).gameObject();
}

engine::Image& SceneWidgets::bubble(engine::GameObject& parent, std::string name, engine::Vector2 size,
                                    engine::Vector2 position, engine::Anchors anchors) {
  engine::Image& made = decoration(parent, std::move(name), sprite("panel"), size, position, anchors);
  // Slicing keeps the 48-pixel corners unscaled and stretches just the parts between them. The
  // border must cover the sprite's whole corner with its shadow, or the rest of the curve would be
  // distorted.
  made.type = engine::Image::Type::sliced;
  made.border = {panelCorner, panelCorner, panelCorner, panelCorner};
  return made;
}

engine::Text& SceneWidgets::bubbleText(engine::Image& bubble, std::string name, float fontSize) {
  // Under stretch anchors a negative size is an inset shared by both sides, hence the factor of
  // -2. A bubble of 600 by 200 leaves 504 by 144 for text; one no wider than 96 leaves nothing.
  return ui::createLabel(bubble.gameObject(), std::move(name), "", fontSize, ink, engine::Anchors::stretch(),
                         bubblePadding * -2);
}

ProgressBar& SceneWidgets::progressBar(engine::Image& background) {
  engine::GameObject& bar = background.gameObject();
  // The size of -8 insets the bar by 4 on every side, so the background shows as a rim round it.
  engine::Image& fill = decoration(bar, "Fill", sprite("pill"), {-8, -8}, {}, engine::Anchors::stretch());
  fill.color = gold;
  fill.type = engine::Image::Type::filled;
  fill.fillMethod = engine::Image::FillMethod::horizontal;
  fill.fillAmount = 0;
  auto& progress = bar.addComponent<ProgressBar>();
  progress.progressFill = fill;
  return progress;
}

FullScreenLock& SceneWidgets::fullScreenLock(engine::GameObject& parent) {
  engine::GameObject& layer = modalLayer(parent, "FullScreenLock", lockTint);
  auto& lock = layer.addComponent<FullScreenLock>();
  // The lock's background is the layer's own image, which modalLayer has already added.
  lock.bgImage = layer.getComponent<engine::Image>();
  lock.waitSpinner = spinner(layer, "WaitSpinner", {0, 40}, 150, engine::Color::white());
  lock.waitSpinnerText =
      label(layer, "WaitSpinnerText", "Please wait...", 42, engine::Color::white(), {800, 60}, {0, -100}).gameObject();
  return lock;
}

engine::GameObject& SceneWidgets::spinner(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                          float size, engine::Color tint) {
  engine::Image& image = decoration(parent, std::move(name), sprite("spinner"), {size, size}, position);
  image.color = tint;
  auto& animator = image.gameObject().addComponent<engine::Animator>();
  // One turn takes a second. At t = 0.25 the angle is -90, and the end at -360 looks the same as
  // the start at 0, so the repeat shows no jump.
  animator.addState(
      "spin", 1.0f,
      [](engine::GameObject& object, float t) { engine::RectTransform::of(object)->localRotation = -360 * t; }, true);
  animator.play("spin");
  return image.gameObject();
}
