#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/UI/DrawCommand.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Transform2D.h"
#include "Engine/UI/Vector2.h"

namespace engine {

class Engine;
class GameObject;
class Image;
class ParticleSystem;
class Shadow;
class Text;

// The frame as primitives: every active graphic of every canvas of every loaded scene, in draw
// order (canvases by sortingOrder then scene order; within one, parents before children and
// siblings in order). Renderers draw it; equal lists mean an unchanged screen.
class UIDrawList {
 public:
  // expectedCommands reserves room, e.g. for as many as the last frame drew.
  static UIDrawList collect(Engine& engine, std::size_t expectedCommands = 0);

  const std::vector<DrawCommand>& commands() const { return commands_; }
  // The canvas size of the first canvas drawn, the frame the renderer letterboxes.
  Vector2 canvasSize() const { return canvasSize_; }
  bool empty() const { return commands_.empty(); }
  void replaceCommand(std::size_t index, DrawCommand command) { commands_.at(index) = std::move(command); }
  friend bool operator==(const UIDrawList&, const UIDrawList&) = default;
  // Whether drawing this list would show what the other one showed.
  bool looksLike(const UIDrawList& other) const;

  // The canvases of the loaded scenes in draw order; the raycast walks them backwards.
  static std::vector<GameObject*> canvasesInDrawOrder(Engine& engine);

 private:
  void addObject(const GameObject& object, const Transform2D& parentTransform,
                 const std::optional<Rect>& parentRectangle, float groupAlpha);
  void addImage(const Image& image, const Rect& rect, const Transform2D& transform, float alpha,
                const Shadow* shadow);
  void addSliced(const Image& image, const DrawCommand& whole);
  void addText(const Text& text, const Transform2D& transform, float alpha, const Shadow* shadow);
  void addParticles(const ParticleSystem& particles, const Transform2D& transform, float alpha);

  std::vector<DrawCommand> commands_;
  Vector2 canvasSize_;
};

}  // namespace engine
