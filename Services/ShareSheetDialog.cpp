/*
 * Builds the share dialog out of UI widgets and hands its outcome to one completion. open() puts
 * the component on the canvas's root object, so destroying that object takes backdrop, card and
 * buttons with it. Both buttons end in finish(), which empties completion_ before it destroys the
 * root. onDestroy() therefore finds something left to answer only when the dialog goes away
 * without a button press.
 */
#include "Services/ShareSheetDialog.h"

#include <memory>
#include <string>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ClickBinding.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"

namespace services {
namespace {

namespace ui = engine::ui;
using engine::SpriteLibrary;
using engine::Anchors;

// Above the game's overlays.
constexpr int dialogSortingOrder = 1000;
constexpr engine::Color dim{0, 0, 0, 0.6f};
constexpr engine::Color card{0.96f, 0.96f, 0.94f, 1};
constexpr engine::Color ink{0.16f, 0.19f, 0.24f, 1};

engine::Text& label(engine::GameObject& parent, std::string name, std::string text, float size, engine::Vector2 box,
                    engine::Vector2 position) {
  return ui::createLabel(parent, std::move(name), std::move(text), size, ink, Anchors::center(), box, position);
}

}  // namespace

ShareSheetDialog& ShareSheetDialog::open(engine::Scene& scene, const ShareSheet::Content& content,
                                         std::function<ShareSheet::Result()> deliver,
                                         ShareSheet::Completion completion) {
  engine::Canvas& canvas = ui::createCanvas(scene, "ShareSheet");
  canvas.sortingOrder = dialogSortingOrder;
  engine::GameObject& root = canvas.gameObject();
  ui::createImage(root, "Backdrop", nullptr, Anchors::stretch(), {}).color = dim;
  engine::Image& panel = ui::createImage(root, "Card", SpriteLibrary::named("panel"), Anchors::center(), {880, 760});
  panel.color = card;
  engine::GameObject& body = panel.gameObject();
  label(body, "Title", "Share to " + content.target, 56, {800, 90}, {0, 270});
  label(body, "Message", content.text, 38, {780, 260}, {0, 60});
  label(body, "Note", "The text goes to the clipboard and the picture to the game's data folder.", 28, {780, 90},
        {0, -130});

  // The component sits on the canvas root, not on the card, because finish() destroys its own game
  // object and the backdrop has to go too.
  auto& dialog = root.addComponent<ShareSheetDialog>();
  dialog.deliver_ = std::move(deliver);
  dialog.completion_ = std::move(completion);
  engine::bindClick(ui::createButton(body, "ShareButton", SpriteLibrary::named("button_green"), "Share",
                                     Anchors::center(), {340, 120}, {-190, -270}),
                    dialog, &ShareSheetDialog::confirm);
  engine::bindClick(ui::createButton(body, "CancelButton", SpriteLibrary::named("button_grey"), "Cancel",
                                     Anchors::center(), {340, 120}, {190, -270}),
                    dialog, &ShareSheetDialog::cancel);
  return dialog;
}

// The share runs while the dialog still exists and its completion is still set; a dialog opened
// without a deliver function reports failed.
void ShareSheetDialog::confirm() { finish(deliver_ ? deliver_() : ShareSheet::Result::failed); }

void ShareSheetDialog::cancel() { finish(ShareSheet::Result::cancelled); }

// Taking the completion out of its field keeps the answer single: after finish() the field is
// empty and nothing is reported here.
void ShareSheetDialog::onDestroy() {
  if (completion_) std::exchange(completion_, {})(ShareSheet::Result::cancelled);
}

void ShareSheetDialog::finish(ShareSheet::Result result) {
  // The completion moves to a local first, so that onDestroy() cannot answer cancelled on top of
  // this result and the call below no longer depends on the dialog's fields.
  ShareSheet::Completion completion = std::exchange(completion_, {});
  engine::GameObject::destroy(&gameObject());
  if (completion) completion(result);
}

}  // namespace services
