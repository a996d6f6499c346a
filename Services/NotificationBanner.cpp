/*
 * Shows due notifications one at a time in a banner at the top of the screen. build() creates the
 * canvas with a hidden panel, and update() then collects what has fallen due into a first-in,
 * first-out queue, times the visible banner and brings up the next. Notifications that fall due
 * together therefore wait their turn.
 */
#include "Services/NotificationBanner.h"

#include <memory>
#include <string>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Engine/UI/UIFactory.h"
#include "Services/StoredNotifications.h"

namespace services {
namespace {

namespace ui = engine::ui;
using engine::SpriteLibrary;
using engine::Anchors;

// Above the share sheet and every overlay of the game.
constexpr int bannerSortingOrder = 2000;
constexpr engine::Color card{0.97f, 0.97f, 0.96f, 0.96f};
constexpr engine::Color ink{0.12f, 0.14f, 0.18f, 1};
constexpr engine::Color faint{0.38f, 0.41f, 0.46f, 1};

// Notification texts are shown as they stand, never read as markup.
engine::Text& line(engine::GameObject& parent, std::string name, std::string text, float size, engine::Color color,
                   engine::Vector2 box, engine::Vector2 position) {
  engine::Text& made = ui::createLabel(parent, std::move(name), std::move(text), size, color, Anchors::topLeft(), box,
                                       position);
  made.alignment = engine::TextAlignment::left;
  made.richText = false;
  return made;
}

}  // namespace

NotificationBanner& NotificationBanner::build(engine::Scene& scene) {
  engine::Canvas& canvas = ui::createCanvas(scene, "NotificationBanner");
  canvas.sortingOrder = bannerSortingOrder;
  engine::GameObject& root = canvas.gameObject();
  engine::Image& background = ui::createImage(root, "Banner", nullptr, Anchors::stretchTop(), {-48, 210}, {0, -129});
  background.color = card;
  // The background and icon are no raycast targets, so they do not catch input meant for the game
  // below.
  background.raycastTarget = false;
  engine::GameObject& panel = background.gameObject();
  engine::Image& icon =
      ui::createImage(panel, "AppIcon", SpriteLibrary::named("satoshi"), Anchors::left(), {96, 96}, {84, 0});
  icon.raycastTarget = false;
  // The component sits on the root rather than on the panel, because the panel is switched off
  // between notifications while update() must go on collecting.
  auto& banner = root.addComponent<NotificationBanner>();
  banner.titleText = line(panel, "Title", "", 38, ink, {820, 56}, {572, -88});
  banner.bodyText = line(panel, "Body", "", 32, faint, {820, 80}, {572, -152});
  line(panel, "App", "Mahjong · now", 26, faint, {400, 40}, {362, -40});
  banner.panel = panel;
  panel.setActive(false);
  return banner;
}

// Collecting comes first, so a notification that falls due now can be shown in this same frame.
// When the visible one has had its time, the panel is hidden and the next waiting one appears
// without a gap.
void NotificationBanner::update() {
  collectDelivered();
  if (panel && panel->activeSelf()) {
    shownFor_ += engine::Time::deltaTime();
    if (shownFor_ < shownSeconds) return;
    panel->setActive(false);
  }
  showNext();
}

// Due entries are moved into the queue even while a banner is visible. Without a
// StoredNotifications platform there is nothing to collect.
void NotificationBanner::collectDelivered() {
  auto* notifications = engine::findPlatform<StoredNotifications>();
  if (!notifications) return;
  for (StoredNotifications::Entry& delivered : notifications->deliverDue()) {
    waiting_.push_back(std::move(delivered.notification));
  }
}

// Call only while no banner is visible, since it overwrites the texts and restarts the timer;
// update() returns early to ensure that. Without a panel the notifications stay queued.
void NotificationBanner::showNext() {
  if (waiting_.empty() || !panel) return;
  titleText->text = waiting_.front().title;
  bodyText->text = waiting_.front().body;
  waiting_.pop_front();
  shownFor_ = 0;
  panel->setActive(true);
}

}  // namespace services
