/*
 * Flattens the engine's scenes into one list of draw commands. collect takes the root canvases by
 * sorting order, and addObject walks each tree from parent to children, handing down transform,
 * rectangle and alpha. The other add methods turn components into commands at the end of
 * commands_. The order of appending is the layering, so a shadow goes in before its graphic and a
 * parent before its children.
 */
#include "Engine/UI/UIDrawList.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/MeshViewport.h"
#include "Engine/UI/ParticleSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Shadow.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Engine/UI/Text.h"

namespace engine {
namespace {

// The components of an object that the draw list reads.
struct Graphics {
  // Each pointer is null when the object lacks the component. For all but the rectangle, whether
  // it is enabled is asked at each use and not recorded here.
  const CanvasGroup* group;
  const RectTransform* rectTransform;
  const Image* image;
  const Text* text;
  const Shadow* shadow;
  const ParticleSystem* particles;
  const MeshViewport* viewport;

  static Graphics of(const GameObject& object) {
    return {object.getComponent<CanvasGroup>(), RectTransform::of(object), object.getComponent<Image>(),
            object.getComponent<Text>(),        object.getComponent<Shadow>(), object.getComponent<ParticleSystem>(),
            object.getComponent<MeshViewport>()};
  }
};

// Folds missing and disabled into one null, so callers need a single test.
template <class T>
const T* enabled(const T* component) {
  return component && component->enabled() ? component : nullptr;
}

// The enabled canvases of an active tree, not those inside another canvas.
void collectRootCanvases(GameObject& object, std::vector<std::pair<int, GameObject*>>& canvases) {
  // Returning here leaves out the whole subtree, since children are reached only through their
  // parent.
  if (!object.isAlive() || !object.activeSelf()) return;
  if (const auto* canvas = object.getComponent<Canvas>()) {
    if (canvas->enabled()) canvases.emplace_back(canvas->sortingOrder, &object);
    // Stops even at a disabled canvas, so one nested inside it is not collected as a root.
    return;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) collectRootCanvases(object.child(i), canvases);
}

// The part of the rectangle a filled or aspect-kept image covers, and the part of the sprite it shows.
void fitImage(const Image& image, Rect& rect, Rect& uv) {
  if (image.preserveAspect && image.sprite && rect.width > 0 && rect.height > 0) {
    const float aspect = image.sprite->aspect();
    // The rectangle is too wide for the sprite, so the width shrinks and the rest is split between
    // both sides: aspect 1 in 200 x 100 gives width 100, moved right by 50.
    if (rect.width / rect.height > aspect) {
      const float width = rect.height * aspect;
      rect.x += (rect.width - width) / 2;
      rect.width = width;
    } else {
      const float height = rect.width / aspect;
      rect.y += (rect.height - height) / 2;
      rect.height = height;
    }
  }
  // Filling comes after the aspect fit, so the cut is a share of the fitted picture and not of the
  // whole rectangle.
  if (image.type != Image::Type::filled) return;
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (image.fillMethod == Image::FillMethod::horizontal) {
    // Rectangle and texture part shrink together, which cuts the picture instead of squeezing it;
    // the left part stays.
    rect.width *= fill;
    uv.width = fill;
  } else {
    rect.height *= fill;
    // Keeps the lower part. Texture y runs down, so a fill of 0.25 shows 0.75 to 1 in the bottom
    // quarter of the rectangle.
    uv.y = 1 - fill;
    uv.height = fill;
  }
}

}  // namespace

std::vector<GameObject*> UIDrawList::canvasesInDrawOrder(Engine& engine) {
  std::vector<std::pair<int, GameObject*>> canvases;
  SceneManager& scenes = engine.sceneManager();
  for (std::size_t s = 0; s < scenes.sceneCount(); ++s) {
    const Scene& scene = scenes.scene(s);
    for (std::size_t r = 0; r < scene.rootCount(); ++r) collectRootCanvases(scene.root(r), canvases);
  }
  // Stable, so canvases with equal sorting order keep the order of scenes and of objects within
  // them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GameObject*> ordered;
  for (const auto& entry : canvases) ordered.push_back(entry.second);
  return ordered;
}

bool UIDrawList::looksLike(const UIDrawList& other) const {
  // Given both ends, std::equal also finds lists of different lengths unequal.
  return canvasSize_ == other.canvasSize_ &&
         std::equal(commands_.begin(), commands_.end(), other.commands_.begin(), other.commands_.end(),
                    [](const DrawCommand& a, const DrawCommand& b) { return a.looksLike(b); });
}

UIDrawList UIDrawList::collect(Engine& engine, std::size_t expectedCommands) {
  UIDrawList list;
  // Only a hint that saves regrowth; the list may end up shorter or longer.
  list.commands_.reserve(expectedCommands);
  for (GameObject* canvas : canvasesInDrawOrder(engine)) {
    // Keeps the first size that is not zero in draw order; later canvases do not change it.
    if (list.canvasSize_ == Vector2{}) list.canvasSize_ = canvas->getComponent<Canvas>()->size();
    const RectTransform* rectTransform = RectTransform::of(*canvas);
    list.addObject(*canvas, Transform2D{}, rectTransform ? rectTransform->parentRectangle() : std::nullopt, 1);
  }
  return list;
}

void UIDrawList::addObject(const GameObject& object, const Transform2D& parentTransform,
                           const std::optional<Rect>& parentRectangle, float groupAlpha) {
  if (!object.isAlive() || !object.activeSelf()) return;
  const Graphics& graphics = object.componentSummary<Graphics>();
  float alpha = groupAlpha;
  // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
  if (const auto* group = enabled(graphics.group)) alpha *= group->alpha;
  const RectTransform* rectTransform = graphics.rectTransform;
  if (!rectTransform) {
    // An object without a rectangle draws nothing itself. Its children keep the transform from
    // above but get no parent rectangle to measure against.
    for (std::size_t i = 0; i < object.childCount(); ++i) addObject(object.child(i), parentTransform, std::nullopt, alpha);
    return;
  }
  // The parent's map stands on the left because it is applied last, after the object's own.
  const Transform2D transform = parentTransform * rectTransform->localToParentWithin(parentRectangle);
  const Rect rect = rectTransform->rectWithin(parentRectangle);
  if (alpha > 0) {
    const auto* image = enabled(graphics.image);
    const auto* text = enabled(graphics.text);
    // Looked up only beside an image or text, the two graphics that cast it.
    const auto* shadow = image || text ? enabled(graphics.shadow) : nullptr;
    if (image) addImage(*image, rect, transform, alpha, shadow);
    if (text) addText(*text, transform, alpha, shadow);
    if (const auto* particles = enabled(graphics.particles)) addParticles(*particles, transform, alpha);
    if (const auto* viewport = enabled(graphics.viewport)) viewport->appendTriangles(rect, transform, alpha, commands_);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) addObject(object.child(i), transform, rect, alpha);
}

void UIDrawList::addImage(const Image& image, const Rect& rect, const Transform2D& transform, float alpha,
                          const Shadow* shadow) {
  DrawCommand command;
  command.transform = transform;
  command.rect = rect;
  fitImage(image, command.rect, command.uv);
  // Nothing to draw, for instance at a fill amount of 0.
  if (command.rect.width <= 0 || command.rect.height <= 0) return;
  command.sprite = image.sprite;
  const auto add = [this, &image](DrawCommand&& quad) {
    if (quad.color.a <= 0) return;
    if (image.type == Image::Type::sliced && image.sprite) {
      addSliced(image, quad);
    } else {
      commands_.push_back(std::move(quad));
    }
  };
  if (shadow) {
    // Copied after the fit, so the shadow has the image's final shape. Its offset is in local
    // units and turns and scales with the object.
    DrawCommand shade = command;
    shade.rect.x += shadow->effectDistance.x;
    shade.rect.y += shadow->effectDistance.y;
    // The image's own alpha counts too, so a fading image takes its shadow with it.
    shade.color = shadow->effectColor.withAlpha(shadow->effectColor.a * image.color.a * alpha);
    add(std::move(shade));
  }
  command.color = image.color.withAlpha(image.color.a * alpha);
  add(std::move(command));
}

void UIDrawList::addSliced(const Image& image, const DrawCommand& whole) {
  const Sprite& sprite = *image.sprite;
  // A multiplier of zero or less counts as 1, which also keeps the divisions below valid.
  const float multiplier = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
  const Image::SliceBorder& border = image.border;
  // Borders wider than the rectangle shrink together, as the corners must still meet.
  const float across = (border.left + border.right) / multiplier;
  const float up = (border.bottom + border.top) / multiplier;
  // One factor serves both axes, so corners keep their proportions. Borders of 30 and 30 in a
  // width of 40 give 40 / 60, and each border becomes 20 wide.
  const float shrink = std::min({1.0f, across > 0 ? whole.rect.width / across : 1.0f, up > 0 ? whole.rect.height / up : 1.0f});
  const float unit = shrink / multiplier;
  // Four cut positions bound three columns; the outer ones follow the borders and the middle one
  // takes what is left.
  const float xs[] = {whole.rect.x, whole.rect.x + border.left * unit, whole.rect.x + whole.rect.width - border.right * unit,
                      whole.rect.x + whole.rect.width};
  const float ys[] = {whole.rect.y, whole.rect.y + border.bottom * unit,
                      whole.rect.y + whole.rect.height - border.top * unit, whole.rect.y + whole.rect.height};
  const float width = static_cast<float>(sprite.width());
  const float height = static_cast<float>(sprite.height());
  // Texture columns left to right, rows bottom to top (texture y runs down).
  const float us[] = {0, border.left / width, 1 - border.right / width, 1};
  // Borders are in sprite pixels here, unaffected by the shrinking above: a bottom border of 10 in
  // a sprite 100 high cuts at 0.9.
  const float vs[] = {1, 1 - border.bottom / height, border.top / height, 0};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      DrawCommand piece = whole;
      piece.rect = Rect::fromCorners({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
      // Texture y falls as the row rises, so the next row's value is the lower corner; the bottom
      // row in that example spans 0.9 to 1.
      piece.uv = Rect::fromCorners({us[column], vs[row + 1]}, {us[column + 1], vs[row]});
      // A border of zero makes cells without area, which are dropped; with no borders at all only
      // the middle cell remains.
      if (piece.rect.width > 0 && piece.rect.height > 0 && piece.uv.width > 0 && piece.uv.height > 0) {
        commands_.push_back(std::move(piece));
      }
    }
  }
}

void UIDrawList::addText(const Text& text, const Transform2D& transform, float alpha, const Shadow* shadow) {
  const TextLayout& layout = text.layout();
  // Appends the glyphs once, shifted by the offset; an override replaces their colours for the
  // shadow pass.
  const auto addGlyphs = [&](Vector2 offset, const Color* override) {
    for (const TextLayout::Glyph& glyph : layout.glyphs()) {
      // The layout keeps spaces inside links for hit tests, and they paint nothing.
      if (glyph.codePoint == U' ') continue;
      DrawCommand command;
      command.kind = DrawCommand::Kind::glyph;
      command.transform = transform;
      // A glyph's rectangle carries only its pen position; the font size travels separately.
      command.rect = {glyph.origin.x + offset.x, glyph.origin.y + offset.y, 0, 0};
      // A markup colour replaces the label's colour but is still faded by the label's alpha.
      const Color own = glyph.color ? glyph.color->withAlpha(glyph.color->a * text.color.a) : text.color;
      const Color color = override ? override->withAlpha(override->a * own.a) : own;
      command.color = color.withAlpha(color.a * alpha);
      command.codePoint = glyph.codePoint;
      command.fontSize = glyph.fontSize;
      command.bold = glyph.bold;
      if (command.color.a > 0) commands_.push_back(std::move(command));
    }
  };
  // All shadows go in before the first glyph, so no letter's shadow falls over its neighbour.
  if (shadow) addGlyphs(shadow->effectDistance, &shadow->effectColor);
  addGlyphs({}, nullptr);
  SpriteLibrary* library = layout.sprites().empty() ? nullptr : findPlatform<SpriteLibrary>();
  // Without a library the inline sprites are left out, but the glyphs are already in the list.
  if (!library) return;
  for (const TextLayout::InlineSprite& inlineSprite : layout.sprites()) {
    DrawCommand command;
    command.transform = transform;
    command.rect = inlineSprite.box;
    command.sprite = library->find(inlineSprite.name);
    // White with the label's alpha: the sprite fades with the text but does not take its colour.
    command.color = Color::white().withAlpha(text.color.a * alpha);
    if (command.sprite && command.color.a > 0) commands_.push_back(std::move(command));
  }
}

void UIDrawList::addParticles(const ParticleSystem& particles, const Transform2D& transform, float alpha) {
  for (const ParticleSystem::Particle& particle : particles.particles()) {
    // Fades evenly with age: 1 of a lifetime of 4 leaves 0.75. A lifetime of zero gives 0, so the
    // particle is dropped below.
    const float life = particle.lifetime > 0 ? 1 - particle.age / particle.lifetime : 0;
    DrawCommand command;
    // Moves the origin to the particle's position. The rectangle is centred on that origin, so the
    // particle turns about its own middle.
    command.transform = transform * Transform2D::compose(particle.position, particle.rotation, {1, 1});
    command.rect = {-particle.size / 2, -particle.size / 2, particle.size, particle.size};
    command.sprite = particles.sprite;
    command.color = particles.startColor.withAlpha(particles.startColor.a * life * alpha);
    if (command.color.a > 0) commands_.push_back(std::move(command));
  }
}

}  // namespace engine
