/*
 * Builds a full-screen ad from UI objects and runs it on game time. open() creates the parts and
 * fills the component, then update() adds each frame's time to shownSeconds_, from which
 * canClose() and watched() follow. Reaching the watch time reports watched. The buttons and the
 * self-closing mode all end in destroyScreen(), while the closed report comes from onDestroy(), so
 * that a scene that goes away is covered by the same path.
 */
#include "Services/SimulatedAdScreen.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ClickBinding.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SpriteLibrary.h"
#include "Engine/UI/UIFactory.h"

namespace services {
namespace {

namespace ui = engine::ui;
using engine::SpriteLibrary;
using engine::Anchors;

constexpr engine::Color backdrop{0.05f, 0.06f, 0.1f, 1};
constexpr engine::Color creative{0.98f, 0.75f, 0.2f, 1};
constexpr engine::Color ink{0.16f, 0.19f, 0.24f, 1};
constexpr engine::Color pale{0.9f, 0.92f, 0.95f, 1};
// Partly transparent, so the ad stays visible behind the question.
constexpr engine::Color shade{0, 0, 0, 0.6f};
// Wide enough that "Keep watching" stays clear of the buttons' rounded ends.
constexpr engine::Vector2 choiceSize{700, 130};

engine::Text& label(engine::GameObject& parent, std::string name, std::string text, float size, engine::Vector2 box,
                    engine::Vector2 position, engine::Color color) {
  return ui::createLabel(parent, std::move(name), std::move(text), size, color, Anchors::center(), box, position);
}

std::string headline(AdKind kind) {
  return kind == AdKind::Rewarded ? "Watch to the end for your reward" : "A word from our sponsor";
}

}  // namespace

SimulatedAdScreen& SimulatedAdScreen::open(engine::Scene& scene, const AdInfo& ad, AdKind kind,
                                           AdPresenter::Timing timing, bool closesByItself,
                                           AdPresenter::Callbacks callbacks) {
  engine::Canvas& canvas = ui::createCanvas(scene, "SimulatedAd");
  canvas.sortingOrder = sortingOrder;
  engine::GameObject& root = canvas.gameObject();
  // The backdrop takes every click that misses the ad's own buttons.
  ui::createImage(root, "Backdrop", nullptr, Anchors::stretch(), {}).color = backdrop;
  label(root, "Network", "Ad by " + ad.networkName, 36, {900, 60}, {0, 820}, pale);
  // The creative is itself a button, so a tap anywhere on it counts as an ad click.
  engine::Button& body =
      ui::createButton(root, "Creative", SpriteLibrary::named("panel"), "", Anchors::center(), {900, 1100}, {0, 40});
  body.gameObject().getComponent<engine::Image>()->color = creative;
  engine::GameObject& card = body.gameObject();
  label(card, "Title", "Mahjong Deluxe Tiles", 72, {820, 120}, {0, 380}, ink);
  label(card, "Headline", headline(kind), 44, {820, 140}, {0, 220}, ink);
  label(card, "Pitch", "Simulated ad of unit " + ad.adUnitIdentifier, 34, {820, 200}, {0, -20}, ink);
  label(card, "Call", "Tap to learn more", 40, {820, 80}, {0, -380}, ink);

  // The fields are filled before showCountdown() below, which reads the kind and the timing to
  // write the first text.
  auto& screen = root.addComponent<SimulatedAdScreen>();
  screen.kind_ = kind;
  screen.timing_ = timing;
  screen.closesByItself_ = closesByItself;
  screen.callbacks_ = std::move(callbacks);
  engine::bindClick(body, screen, &SimulatedAdScreen::click);
  screen.countdownText = label(root, "Countdown", "", 44, {600, 80}, {0, -780}, pale);
  engine::Button& close = ui::createButton(root, "CloseButton", SpriteLibrary::named("icon_close"), "", Anchors::center(),
                                           {110, 110}, {440, 820});
  screen.closeButton = close.gameObject();
  engine::bindClick(close, screen, &SimulatedAdScreen::close);
  // update() turns it on once the closable time is reached.
  close.gameObject().setActive(false);
  // Must be done before the first update(), which calls asking() and so needs closeQuestion to be
  // set.
  screen.buildCloseQuestion(root);
  screen.showCountdown();
  return screen;
}

void SimulatedAdScreen::buildCloseQuestion(engine::GameObject& root) {
  engine::Image& layer = ui::createImage(root, "CloseQuestion", nullptr, Anchors::stretch(), {});
  layer.color = shade;
  closeQuestion = layer.gameObject();
  // Over the whole creative, so that none of the ad reads as part of the question.
  engine::Image& card = ui::createImage(*closeQuestion, "Card", SpriteLibrary::named("panel"), Anchors::center(),
                                        {960, 1180}, {0, 40});
  card.color = pale;
  engine::GameObject& panel = card.gameObject();
  label(panel, "Question", "Close and lose the reward?", 52, {780, 90}, {0, 220}, ink);
  label(panel, "Hint", "The reward comes at the end of the ad.", 36, {780, 70}, {0, 120}, ink);
  engine::Button& keep = ui::createButton(panel, "KeepWatchingButton", SpriteLibrary::named("button_green"),
                                          "Keep watching", Anchors::center(), choiceSize, {0, -60});
  engine::bindClick(keep, *this, &SimulatedAdScreen::keepWatching);
  keepWatchingButton = keep.gameObject();
  engine::Button& leave = ui::createButton(panel, "CloseUnwatchedButton", SpriteLibrary::named("button_grey"),
                                           "Close", Anchors::center(), choiceSize, {0, -230});
  engine::bindClick(leave, *this, &SimulatedAdScreen::closeUnwatched);
  closeUnwatchedButton = leave.gameObject();
  closeQuestion->setActive(false);
}

void SimulatedAdScreen::update() {
  // Time stands still while the question is open. Otherwise work ends only when both limits are
  // reached: an ad watched before it may be closed still needs its close button turned on.
  if (asking() || (watched() && canClose())) return;
  // Comparing before and after the step finds the one frame that crosses the limit, such as 9.99
  // to 10.01 with a watch time of 10.
  const bool wasWatched = watched();
  shownSeconds_ += engine::Time::deltaTime();
  // Has to come before the return below. When both limits fall in the same frame, as for an
  // interstitial, the next update() returns early and the button would stay hidden.
  closeButton->setActive(canClose());
  if (!wasWatched && watched()) {
    countdownEnded();
    return;
  }
  showCountdown();
}

void SimulatedAdScreen::showCountdown() {
  // A rewarded ad counts down to its reward, even though its close button may appear earlier; an
  // interstitial counts down to its close button.
  const double until = kind_ == AdKind::Rewarded ? timing_.watchSeconds : timing_.closableAfterSeconds;
  if (shownSeconds_ >= until) return;
  // Rounded up, so 6.8 seconds left reads 7 and the text does not show 0 while time remains.
  const int seconds = static_cast<int>(std::ceil(until - shownSeconds_));
  countdownText->text = (kind_ == AdKind::Rewarded ? "Reward in " : "Close in ") + std::to_string(seconds);
}

void SimulatedAdScreen::countdownEnded() {
  // The callback is emptied before it runs, so it cannot be called twice. It runs before the
  // self-closing below, which puts watched ahead of closed.
  if (callbacks_.watched) std::exchange(callbacks_.watched, {})();
  countdownText->text = kind_ == AdKind::Rewarded ? "Reward granted" : "";
  if (closesByItself_) destroyScreen();
}

void SimulatedAdScreen::click() {
  // Kept after the call, unlike the other two callbacks, so every tap is reported.
  if (callbacks_.clicked) callbacks_.clicked();
}

void SimulatedAdScreen::close() {
  if (!canClose()) return;
  // With the default times, closing a rewarded ad at 5 seconds asks first, and closing it at 10
  // goes straight through.
  if (kind_ == AdKind::Rewarded && !watched()) {
    closeQuestion->setActive(true);
    return;
  }
  destroyScreen();
}

// The watched callback has not run at this point, so the ad ends without its reward.
void SimulatedAdScreen::closeUnwatched() { destroyScreen(); }

// Hiding the question makes asking() false, and update() goes on from the same shownSeconds_.
void SimulatedAdScreen::keepWatching() { closeQuestion->setActive(false); }

void SimulatedAdScreen::destroyScreen() { engine::GameObject::destroy(&gameObject()); }

void SimulatedAdScreen::onDestroy() {
  // Emptied before the call, so the close is reported at most once.
  if (callbacks_.closed) std::exchange(callbacks_.closed, {})();
}

}  // namespace services
