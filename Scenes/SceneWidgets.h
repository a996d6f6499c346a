#pragma once

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Anchors.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Vector2.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/ProgressBar.h"

// The widgets and colours the scene builders share, so that every area of the game's
// interface looks alike.
class SceneWidgets {
 public:
  static constexpr engine::Color feltGreen{0.05f, 0.23f, 0.17f, 1};
  // Dims what lies under a popup.
  static constexpr engine::Color backdrop{0, 0, 0, 0.6f};
  // Under the pill-shaped bars and counters that lie on the table.
  static constexpr engine::Color pillShade{0, 0, 0, 0.35f};
  static constexpr engine::Color ink{0.16f, 0.19f, 0.24f, 1};
  static constexpr engine::Color softInk{0.36f, 0.40f, 0.46f, 1};
  static constexpr engine::Color gold{0.98f, 0.74f, 0.18f, 1};

  // The panel sprite (256 pixels square): its body's edge and the radius of its rounded corners.
  static constexpr float panelSpriteSize = 256;
  static constexpr engine::Vector2 panelEdge{10, 8};
  static constexpr float panelRadius = 36;
  // The button sprite (240 wide): its face ends with a rounded cap this far from either side.
  static constexpr float buttonSpriteWidth = 240;
  static constexpr float buttonEnd = 6 + 28;

  // Null when the sprite or the sprite library is missing.
  static std::shared_ptr<const engine::Sprite> sprite(const std::string& name);

  // A centred text that lets clicks through.
  static engine::Text& label(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                             engine::Color color, engine::Vector2 size, engine::Vector2 position);
  // An image that lets clicks through.
  static engine::Image& decoration(engine::GameObject& parent, std::string name,
                                   std::shared_ptr<const engine::Sprite> image, engine::Vector2 size,
                                   engine::Vector2 position, engine::Anchors anchors = engine::Anchors::center());
  static engine::Button& button(engine::GameObject& parent, std::string name, const std::string& spriteName,
                                std::string caption, engine::Vector2 position, engine::Vector2 size = {420, 130});
  // A button's caption: on its face clear of the rounded ends, shrunk to fit when it is long.
  static engine::Text& caption(engine::Button& button, std::string text, float fontSize,
                               engine::Color color = engine::Color::white());
  // The close mark of a card, inside its rounded top-right corner, so that it covers nothing
  // that lies behind the card.
  static engine::Button& closeButton(engine::GameObject& card, std::string name = "CloseButton");
  // A full-screen layer that dims what lies below and takes every click on it.
  static engine::GameObject& modalLayer(engine::GameObject& parent, std::string name,
                                        engine::Color color = backdrop);
  // Fills the background with a gold bar inside its edge, empty at first; the caption is the caller's.
  static ProgressBar& progressBar(engine::Image& background);
  // The input lock over everything else on the parent: a dimming layer with a wait indicator.
  static FullScreenLock& fullScreenLock(engine::GameObject& parent);
  // A turning wait indicator.
  static engine::GameObject& spinner(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                     float size, engine::Color tint);
  // The card of a popup.
  static engine::GameObject& panel(engine::GameObject& layer, engine::Vector2 size, engine::Vector2 position = {});
  // A card for a few lines of text at any proportions: its rounded corners keep their size
  // however far it is stretched. Lets clicks through.
  static engine::Image& bubble(engine::GameObject& parent, std::string name, engine::Vector2 size,
                               engine::Vector2 position, engine::Anchors anchors = engine::Anchors::center());
  // The bubble's text, filling the bubble but its corners and edge.
  static engine::Text& bubbleText(engine::Image& bubble, std::string name, float fontSize);
};
