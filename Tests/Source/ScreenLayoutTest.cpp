// Every screen and popup of the game laid out with the real fonts and drawn by the real renderer
// at the window sizes the game is played at: every text lies inside its button or card, no close
// button covers another control, and nothing of another screen shows round a popup's card.
//
// MAHJONG_SCREENSHOT_DIR=<folder> also writes the frames there: the 540 x 960 ones of the start-up
// screens under the names of the pictures in docs/ (loading-screen.png, ...), the rest as
// layout-<screen>-<width>.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "BoardDescription.h"
#include "GameWorld.h"
#include "RenderedWindow.h"
#include "Scenes/SceneWidgets.h"
#include "Engine/Render/DesktopSharing.h"
#include "Services/AdMediation.h"
#include "Services/LocalShareSheet.h"
#include "Services/ShareSheet.h"
#include "Services/SimulatedAdMediation.h"
#include "Services/SimulatedAdPresenter.h"
#include "Services/SimulatedAdScreen.h"
#include "Source/AdsManager.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/SettingsScreen.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UIPolicyScreen.h"
#include "Source/UI/UIPrizeWheelIcon.h"
#include "Source/UI/UIScreenGameInfo.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UISocialSharing.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using game_world::GameWorld;
using game_world::HeldBackend;

// Between a text and the edge of its card's body, in canvas units.
constexpr float cardMargin = 16;
// How far round a card another screen must not show.
constexpr float surround = 60;
// Seconds of a rewarded ad before it may be closed. The simulated ads are set up with it and
// showRewardedAd waits by it, so the two cannot drift apart.
constexpr double adClosableAfter = 3;

struct Popup {
  // The layer of the popup, and its card; no card for a popup laid straight on its layer.
  std::string layer;
  // When this is empty, texts are measured against the window instead, and the check for what
  // shows beside the card is skipped.
  std::string card;
};

// One row of the table: what to bring on screen, and where the checks find it afterwards.
struct ScreenCase {
  std::string name;
  // The picture's name at 540 x 960 when it is one of docs/; else layout-<name>-<width>.png.
  std::string docsPicture;
  // Runs inside the test, after the game scene has been loaded and has had two frames, so it may
  // look up objects by path.
  std::function<void(GameWorld&, HeldBackend&)> show;
  Popup popup;
};

// GoogleTest picks this up when it prints the parameter. Without it a failure would show the raw
// bytes of the struct instead of the screen's name.
void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

// Needs at least one point, since it starts from the first. Callers must leave out texts without
// glyphs before they come here.
Rect bounds(const std::vector<Vector2>& points) {
  Vector2 low = points.front();
  Vector2 high = points.front();
  for (const Vector2 point : points) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A negative margin widens the rectangle: -60 on both axes moves each edge 60 units outwards. With
// 16, the 1080 x 1920 canvas becomes 1048 x 1888 starting at (16, 16).
Rect inset(const Rect& rect, float x, float y) { return {rect.x + x, rect.y + y, rect.width - 2 * x, rect.height - 2 * y}; }

bool inside(const Rect& outer, const Rect& inner) {
  // Forgives the rounding of float sums, so that a box lying exactly on the edge counts as inside.
  constexpr float slack = 0.01f;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.max().x <= outer.max().x + slack &&
         inner.max().y <= outer.max().y + slack;
}

bool overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so two rectangles that only share an edge do not overlap and
  // controls may stand side by side.
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

std::string describe(const Rect& rect) {
  return "(" + std::to_string(static_cast<int>(rect.x)) + ", " + std::to_string(static_cast<int>(rect.y)) + ") " +
         std::to_string(static_cast<int>(rect.width)) + " x " + std::to_string(static_cast<int>(rect.height));
}

// The canvas box of a text's glyphs, as the fonts measure them.
Rect inkOf(const engine::Text& text) {
  const engine::RectTransform& rect = *engine::RectTransform::of(text.gameObject());
  std::vector<Vector2> corners;
  for (const engine::TextLayout::Glyph& glyph : text.layout().glyphs()) {
    // All four corners are mapped, because under a rotated transform two opposite corners would no
    // longer bound the glyph.
    for (const Vector2 corner : {glyph.box.min(), glyph.box.max(), Vector2{glyph.box.x, glyph.box.max().y},
                                 Vector2{glyph.box.max().x, glyph.box.y}}) {
      corners.push_back(rect.localToCanvasPoint(corner));
    }
  }
  return bounds(corners);
}

// A card's body without its shadow, and the radii of its rounded corners, in canvas units.
struct CardBody {
  Rect body;
  Vector2 radius;

  explicit CardBody(const engine::RectTransform& card) {
    const Rect whole = card.canvasRect();
    // The panel's sprite is stretched over the card, so its shadow edge and its corner radius grow
    // by a factor for each axis. On a card that is not square the corners become ellipses, which
    // is why the radius is a vector.
    const Vector2 scale{whole.width / SceneWidgets::panelSpriteSize, whole.height / SceneWidgets::panelSpriteSize};
    body = inset(whole, SceneWidgets::panelEdge.x * scale.x, SceneWidgets::panelEdge.y * scale.y);
    radius = {SceneWidgets::panelRadius * scale.x, SceneWidgets::panelRadius * scale.y};
  }

  // Whether a point lies on the body, its rounded corners included.
  bool holds(Vector2 point) const {
    if (!body.contains(point)) return false;
    // Finds the nearest centre of a rounded corner. Along the straight sides the clamp gives the
    // point's own coordinate back, so that distance is zero and the point passes. With radii of 10
    // at the corner (0, 0), the point (2, 2) is 0.8 off on both axes, 1.28 in squares, and lies
    // outside, while (5, 5) gives 0.5 and lies on the body. The body must be at least two radii
    // wide and high for the clamp's limits to be in order.
    const float cornerX = std::clamp(point.x, body.x + radius.x, body.max().x - radius.x);
    const float cornerY = std::clamp(point.y, body.y + radius.y, body.max().y - radius.y);
    const float dx = (point.x - cornerX) / radius.x;
    const float dy = (point.y - cornerY) / radius.y;
    return dx * dx + dy * dy <= 1;
  }
  // The four corners are enough, because the rounded body is convex: when they lie on it, so does
  // everything between them.
  bool holds(const Rect& rect) const {
    return holds(rect.min()) && holds(rect.max()) && holds(Vector2{rect.x, rect.max().y}) &&
           holds(Vector2{rect.max().x, rect.y});
  }
};

// Every object of the frame in draw order: canvases by sorting order, then parents before
// children and siblings in order.
std::vector<const GameObject*> drawOrder(const engine::Scene& scene) {
  std::vector<const GameObject*> canvases;
  for (std::size_t i = 0; i < scene.rootCount(); ++i) {
    if (scene.root(i).getComponent<engine::Canvas>()) canvases.push_back(&scene.root(i));
  }
  // The sort is stable, so canvases with the same sorting order keep their order in the scene.
  std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
    return a->getComponent<engine::Canvas>()->sortingOrder < b->getComponent<engine::Canvas>()->sortingOrder;
  });
  std::vector<const GameObject*> order;
  // A std::function rather than a plain lambda, because the walk has to call itself by name.
  const std::function<void(const GameObject&)> walk = [&](const GameObject& object) {
    // An inactive object takes its whole branch out of the frame, so its children are not visited
    // either.
    if (!object.activeInHierarchy()) return;
    order.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) walk(object.child(i));
  };
  for (const GameObject* canvas : canvases) walk(*canvas);
  return order;
}

// An object counts as being under itself, so a popup's layer belongs to its own popup.
bool isUnder(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* at = &object; at; at = at->parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// Whether the object draws something a player sees.
bool drawsSomething(const GameObject& object) {
  // An image decides the matter alone: an almost clear one counts as drawing nothing, and its
  // object is not looked at for a text.
  if (const auto* image = object.getComponent<engine::Image>()) return image->color.a > 0.01f;
  if (const auto* text = object.getComponent<engine::Text>()) return text->color.a > 0.01f && !text->layout().glyphs().empty();
  return false;
}

class ScreenLayoutTest : public ::testing::TestWithParam<std::tuple<ScreenCase, int>> {
 protected:
  ScreenLayoutTest() : world(backend.transport(), {.assets = true}) {
    services::SimulatedAdMediation::Options options;
    // A fill rate of 1 and no display failures take chance out of the simulated ads, so the ad
    // screens come up on every run. The services are provided here because the test body loads the
    // game scene later.
    options.fillRate = 1;
    options.displayFailureRate = 0;
    options.rewardedClosableAfterSeconds = adClosableAfter;
    world.harness.engine().provide<services::AdMediation>(std::make_shared<services::SimulatedAdMediation>(
        options, std::make_shared<services::SimulatedAdPresenter>(false)));
    world.harness.engine().provide<services::ShareSheet>(std::make_shared<services::LocalShareSheet>(
        services::LocalShareSheet::Options{world.folder.path(), [](const std::string&) { return true; },
                                           engine::DesktopSharing::writeJpeg}));
  }

  const ScreenCase& screen() const { return std::get<0>(GetParam()); }
  int width() const { return std::get<1>(GetParam()); }

  // Throws with the path in the message, so a renamed object fails the test with its name rather
  // than by reading through a null pointer.
  GameObject& find(const std::string& path) const {
    GameObject* found = world.scene().find(path);
    if (!found) throw std::runtime_error("no " + path + " in the scene");
    return *found;
  }
  const engine::RectTransform& rectOf(const std::string& path) const { return *engine::RectTransform::of(find(path)); }

  void render() {
    // The screen gets a second to run before the picture is taken, and the checks that follow
    // measure this same settled state.
    world.harness.advance(1);
    // The pictures of docs/ are 540 wide. The 360 run of the same screen goes under its layout
    // name and so does not overwrite them.
    const bool docs = !screen().docsPicture.empty() && width() == 540;
    window.render(docs ? screen().docsPicture : "layout-" + screen().name + "-" + std::to_string(width()) + ".png");
  }

  // The text's glyphs on its button's face between the rounded caps, or on its card's body.
  void expectTextsInside(const GameObject& layer) const {
    const engine::RectTransform* card = screen().popup.card.empty() ? nullptr : &rectOf(screen().popup.card);
    for (const engine::Text* text : layer.getComponentsInChildren<engine::Text>()) {
      // An empty text has no box, and bounds could not start without a point.
      if (text->layout().glyphs().empty()) continue;
      const Rect ink = inkOf(*text);
      const std::string what = text->gameObject().name() + " \"" + text->text + "\" " + describe(ink);
      const GameObject* owner = text->gameObject().parent();
      const auto* ownerImage = owner ? owner->getComponent<engine::Image>() : nullptr;
      // Only buttons drawn with one of the button_ sprites have the rounded caps measured below. A
      // label on another kind of button is treated like a plain text.
      const bool onButtonFace = owner && owner->getComponent<engine::Button>() && ownerImage && ownerImage->sprite &&
                                ownerImage->sprite->name().starts_with("button_");
      if (onButtonFace) {
        const Rect face = engine::RectTransform::of(*owner)->canvasRect();
        // The caps are a fixed share of the sprite's width, so the share is taken of the face as
        // it is stretched here. The height is left whole.
        const Rect between = inset(face, face.width * SceneWidgets::buttonEnd / SceneWidgets::buttonSpriteWidth, 0);
        EXPECT_TRUE(inside(between, ink)) << what << " spills over its button " << describe(between);
      } else if (card && isUnder(text->gameObject(), card->gameObject())) {
        const CardBody body(*card);
        // The ink is widened by the margin instead of shrinking the card, so the rounded corners
        // are tested at their real radius.
        EXPECT_TRUE(body.holds(inset(ink, -cardMargin, -cardMargin))) << what << " is not inside its card";
      } else {
        EXPECT_TRUE(inside(inset({0, 0, 1080, 1920}, cardMargin, cardMargin), ink)) << what << " leaves the window";
      }
    }
  }

  // A close button lies on its card and covers no control: none of the popup, and none behind it
  // that the card leaves in sight.
  void expectCloseButtonsClear(const GameObject& layer) const {
    const engine::RectTransform* card = screen().popup.card.empty() ? nullptr : &rectOf(screen().popup.card);
    // Worked out once for the whole popup, because it depends on the layer and not on the button
    // being looked at.
    const std::vector<const GameObject*> order = inSight(layer);
    int closeButtons = 0;
    for (const engine::Button* button : layer.getComponentsInChildren<engine::Button>()) {
      const std::string& name = button->gameObject().name();
      // Close buttons are known by these two names alone. One with another name would not be
      // checked.
      if (name != "CloseButton" && name != "CancelButton") continue;
      ++closeButtons;
      const Rect close = engine::RectTransform::of(button->gameObject())->canvasRect();
      if (card) EXPECT_TRUE(CardBody(*card).holds(close)) << name << " " << describe(close) << " is on its card's border";
      for (const GameObject* object : order) {
        const auto* control = object->getComponent<engine::Selectable>();
        if (!control || object == &button->gameObject()) continue;
        // Controls as wide as the canvas are passed over, since anything on the window would
        // overlap them. On a popup without a card the controls behind it still count, for nothing
        // hides them there.
        const Rect other = engine::RectTransform::of(*object)->canvasRect();
        // What lies behind a card is hidden where the close button lies on it.
        if ((card && !isUnder(*object, layer)) || other.width >= 1080) continue;
        EXPECT_FALSE(overlap(close, other)) << name << " " << describe(close) << " covers " << object->name() << " "
                                            << describe(other);
      }
    }
    // Having none is accepted, as on the loading screen. More than two would mean that the search
    // has reached into something beyond one popup.
    EXPECT_LE(closeButtons, 2);
  }

  // Nothing that another screen or popup, or a control on the table, draws crosses the band
  // round the card: what lies behind is covered, dimmed as a whole or far from the card.
  void expectNothingBehindShows(const GameObject& layer) const {
    if (screen().popup.card.empty()) return;
    const Rect card = rectOf(screen().popup.card).canvasRect();
    // The card widened by 60 units on each side. For a card from x = 100 to 980 the band runs from
    // 40 to 1040.
    const Rect band = inset(card, -surround, -surround);
    for (const GameObject* object : inSight(layer)) {
      if (isUnder(*object, layer)) continue;
      if (!isOnAnotherScreen(*object) || !drawsSomething(*object)) continue;
      const Rect drawn = engine::RectTransform::of(*object)->canvasRect();
      // A layer over the whole window shows on all sides alike and is no leftover of another
      // screen.
      if (drawn.width >= 1080 && drawn.height >= 1920) continue;
      // With the same card, something from 200 to 300 within its height is hidden behind it and
      // passes, something ending at 30 is too far away to matter, and something from 50 to 90
      // reaches into the band and fails.
      EXPECT_FALSE(overlap(drawn, band) && !inside(card, drawn))
          << object->name() << " of " << topLayerOf(*object).name() << " " << describe(drawn) << " shows beside the card "
          << describe(card);
    }
  }

  // The objects of the frame in draw order up to the end of the popup that no opaque layer
  // drawn later hides: over an opaque popup, only its own.
  std::vector<const GameObject*> inSight(const GameObject& layer) const {
    std::vector<const GameObject*> seen;
    for (const GameObject* object : drawOrder(world.scene())) {
      const bool ofThePopup = isUnder(*object, layer);
      // The draw order goes depth first, so the popup's objects follow each other without a gap.
      // The first one outside after them marks the popup's end, and what is drawn later is left
      // out.
      if (!ofThePopup && !seen.empty() && isUnder(*seen.back(), layer)) break;
      const auto* image = object->getComponent<engine::Image>();
      const Rect drawn = engine::RectTransform::of(*object)->canvasRect();
      const bool opaqueLayer = image && image->color.a >= 0.99f && drawn.width >= 1080 && drawn.height >= 1920;
      // The list is emptied before the opaque layer itself is added, so that layer stays as the
      // first thing in sight. An opaque layer inside the popup drops what the popup drew before it
      // in the same way.
      if (opaqueLayer) seen.clear();
      seen.push_back(object);
    }
    return seen;
  }

  // Everything but the table the popups lie on: the board and the bars along the window's
  // edges, dimmed as a whole.
  static const GameObject& topLayerOf(const GameObject& object) {
    // Climbs until the parent is a root, which gives the object directly below the canvas: the
    // ServerMessage layer for its panel or its button, for example. A root, or a child of a root,
    // gives itself.
    const GameObject* at = &object;
    while (at->parent() && at->parent()->parent()) at = at->parent();
    return *at;
  }
  static bool isOnAnotherScreen(const GameObject& object) {
    const GameObject& top = topLayerOf(object);
    // This leaves out the canvases and also the layers directly below them. Only what lies within
    // a layer counts as part of another screen.
    if (&top == &object) return false;
    for (const char* table : {"Board", "BalanceBar", "GoalMeter"}) {
      if (top.name() == table) return false;
    }
    return true;
  }

  HeldBackend backend;
  // Built from the backend's transport and handed on to the window, so the three members have to
  // stay in this order.
  GameWorld world;
  // Multiplying before dividing keeps the integers exact: 540 gives a height of 960 and 360 gives
  // 640.
  game_world::RenderedWindow window{world, width(), width() * 16 / 9};
};

TEST_P(ScreenLayoutTest, TextsFitCloseButtonsCoverNothingAndNothingShowsFromBehind) {
  world.loadGameScene();
  world.harness.frames(2);
  // The scene needs its first frames before a screen is opened, and the opened one gets frames of
  // its own before it is drawn and measured.
  screen().show(world, backend);
  world.harness.frames(2);
  render();
  const GameObject& layer = find(screen().popup.layer);
  // Without this a popup that failed to open could pass: a hidden layer is not in the draw order,
  // so there would be little left to find wrong.
  ASSERT_TRUE(layer.activeInHierarchy()) << screen().popup.layer << " is not showing";
  expectTextsInside(layer);
  expectCloseButtonsClear(layer);
  expectNothingBehindShows(layer);
}

// The game past its start-up: the loading screen gone, the prize wheel's icon in with its countdown.
void inPlay(GameWorld& world) {
  // Most popups are met during play, so the cases that need it clear the loading screen away by
  // hand instead of answering the whole start-up.
  world.scene().find("OverlayCanvas/LoadingScreen")->setActive(false);
  UIPrizeWheelIcon& icon = *world.scene().find("Canvas/PrizeWheelIcon")->getComponent<UIPrizeWheelIcon>();
  icon.show();
  icon.countdownTimer->setActive(true);
  // A fixed time keeps the icon's label the same on every run. It is written after the icon is
  // shown and its countdown switched on.
  icon.timeText->text = "23:59:59";
  world.harness.advance(1);
}

template <class T>
T& component(GameWorld& world, const std::string& path) {
  // The object and its component must both exist. Neither is checked here, unlike in the fixture's
  // find.
  return *world.scene().find(path)->getComponent<T>();
}

// The game in play with a rewarded ad on screen, past the moment it may be closed; with asking,
// its close button pressed, so that it asks whether to lose the reward.
void showRewardedAd(GameWorld& world, HeldBackend& backend, bool asking) {
  // The ads need the real start-up: the backend is answered, the board comes into play and a
  // rewarded ad loads. A failed ASSERT leaves only this helper, and the test then stops at the
  // missing ad layer.
  ASSERT_TRUE(game_world::answerStartUp(world, backend, game_world::newGameReply(board_test::twoTileBoardText())));
  ASSERT_TRUE(world.runUntil([&] { return world.boardInPlay() && AdsManager::instance->HasRewardedCached(); }));
  ASSERT_TRUE(AdsManager::instance->ShowRewardedAd());
  // 3.5 seconds in all, half a second past the moment from which the close button works.
  world.harness.advance(adClosableAfter + 0.5);
  auto* ad = world.scene().findComponent<services::SimulatedAdScreen>();
  ASSERT_NE(ad, nullptr);
  if (asking) world.tap(*ad->closeButton);
}

void showCashOut(GameWorld& world, const std::string& section) {
  PlayFabHUB& hub = world.hub();
  // The amounts are set before the screen opens and before its bar is refreshed, so the bar is
  // worked out from 20 satoshis against a limit of 1000.
  hub.satoshis = 20;
  hub.maxSatoshiWithdrawalLimit = 1000;
  hub.satoshisWL = 1000;
  UIWithdrawScreen& screen = component<UIWithdrawScreen>(world, "Canvas/WithdrawScreen");
  screen.onShow();
  // The backend is answered by hand and nobody answers here, so the spinner would otherwise stay
  // over the section being measured.
  screen.waitSpinner->setActive(false);
  screen.refreshWithdrawalProgressBar();
  screen.walletGateText->text = "Win 3 levels to cash-out!";
  // The section is switched on last, after the screen's own opening, so the case decides which
  // part of the panel is seen.
  world.scene().find("Canvas/WithdrawScreen/Panel/" + section)->setActive(true);
}

const std::vector<ScreenCase>& screens() {
  // Built on the first call and kept, so the reference handed out stays valid. The rows only store
  // functions, and no scene is touched until a test runs. Names become part of the test names, so
  // they have to be unique and made of letters and digits.
  static const std::vector<ScreenCase> cases{
      {"loading", "loading-screen.png", [](GameWorld&, HeldBackend&) {}, {"OverlayCanvas/LoadingScreen", ""}},
      {"howToPlay", "game-info-screen.png",
       [](GameWorld& world, HeldBackend&) { component<UIScreenGameInfo>(world, "OverlayCanvas/GameInfoScreen").show(); },
       {"OverlayCanvas/GameInfoScreen", "OverlayCanvas/GameInfoScreen/Panel"}},
      {"checkConnection", "message-popup.png",
       [](GameWorld& world, HeldBackend&) {
         // A message long enough to wrap on the card, so the check covers several lines of text
         // and not only a short title.
         component<UIServerMessage>(world, "OverlayCanvas/ServerMessage").show("Check Connection", "Couldn't connect to Mahjong server, please try again",
                                         "Retry", "qvn_logo");
       },
       {"OverlayCanvas/ServerMessage", "OverlayCanvas/ServerMessage/Panel"}},
      {"messageWithCancel", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         component<UIServerMessage>(world, "OverlayCanvas/ServerMessage").showWithCallback("Not enough gems", "Watch an ad to get more gems?",
                                                     "Watch an ad", [] {}, [] {}, "gem");
       },
       {"OverlayCanvas/ServerMessage", "OverlayCanvas/ServerMessage/Panel"}},
      {"noInternet", "no-internet-screen.png",
       [](GameWorld& world, HeldBackend&) {
         // The network goes down before the screen is shown, so the screen finds the state it is
         // meant for.
         world.network->setReachable(false);
         component<UIInternetScreen>(world, "OverlayCanvas/NoInternetScreen").show();
       },
       {"OverlayCanvas/NoInternetScreen", "OverlayCanvas/NoInternetScreen/Panel"}},
      {"policy", "", [](GameWorld& world, HeldBackend&) { component<UIPolicyScreen>(world, "OverlayCanvas/PolicyScreen").show(); },
       {"OverlayCanvas/PolicyScreen", "OverlayCanvas/PolicyScreen/Panel"}},
      {"adConsent", "", [](GameWorld& world, HeldBackend&) { world.scene().find("OverlayCanvas/RelevantAdsPopup")->setActive(true); },
       {"OverlayCanvas/RelevantAdsPopup", "OverlayCanvas/RelevantAdsPopup/Card/Panel"}},
      {"piggyBankOffer", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         world.scene().find("OverlayCanvas/GreedyPigOffer")->setActive(true);
       },
       {"OverlayCanvas/GreedyPigOffer", "OverlayCanvas/GreedyPigOffer/RewardOfferPanel/Panel"}},
      {"piggyBankGranted", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         world.scene().find("OverlayCanvas/GreedyPigOffer")->setActive(true);
         // The offer is hidden before the granted panel comes up. Both belong to one layer, and
         // left together their texts would be measured as one popup.
         world.scene().find("OverlayCanvas/GreedyPigOffer/RewardOfferPanel")->setActive(false);
         world.scene().find("OverlayCanvas/GreedyPigOffer/RewardGrantedPanel")->setActive(true);
       },
       {"OverlayCanvas/GreedyPigOffer", "OverlayCanvas/GreedyPigOffer/RewardGrantedPanel/Panel"}},
      {"sharePrompt", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         world.scene().find("OverlayCanvas/SocialSharing")->setActive(true);
       },
       {"OverlayCanvas/SocialSharing", "OverlayCanvas/SocialSharing/Card/Panel"}},
      {"shareSheet", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         UISocialSharing& prompt = component<UISocialSharing>(world, "OverlayCanvas/SocialSharing");
         prompt.show();
         prompt.setWhatsappMSG("Stack sats with me in Mahjong! https://example.invalid/install");
         // Sharing brings up the sheet as a layer of its own at the root of the scene, above the
         // prompt that stays behind it. That is why this row names ShareSheet and not the prompt.
         prompt.shareInstallLink();
       },
       {"ShareSheet", "ShareSheet/Card"}},
      {"forceUpdate", "", [](GameWorld& world, HeldBackend&) { world.scene().find("OverlayCanvas/ForceUpdateScreen")->setActive(true); },
       {"OverlayCanvas/ForceUpdateScreen", "OverlayCanvas/ForceUpdateScreen/Panel"}},
      {"cashOutTutorial", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         showCashOut(world, "VKOTutorial");
       },
       {"Canvas/WithdrawScreen", "Canvas/WithdrawScreen/Panel"}},
      {"cashOutPanel", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         showCashOut(world, "WithdrawPanel");
         // Puts a message of two lines into the panel, so the error text is measured at a height
         // of more than one line.
         UIWithdrawScreen::instance->OnWithdrawFailed("Please enter your VELKORO gamertag\n(from your VELKORO wallet)");
       },
       {"Canvas/WithdrawScreen", "Canvas/WithdrawScreen/Panel"}},
      {"cashOutLocked", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         showCashOut(world, "RewardsTutorial");
       },
       {"Canvas/WithdrawScreen", "Canvas/WithdrawScreen/Panel"}},
      {"cashOutOverWinPopup", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         // The win popup is opened first and left up, which makes this the case where another card
         // must not show beside the cash-out panel.
         GameWinScreen::instance->show(false);
         showCashOut(world, "WithdrawPanel");
       },
       {"Canvas/WithdrawScreen", "Canvas/WithdrawScreen/Panel"}},
      {"rateUs", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         world.scene().find("Canvas/ReviewPopup")->setActive(true);
       },
       {"Canvas/ReviewPopup", "Canvas/ReviewPopup/Panel"}},
      {"sideMenu", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         world.scene().find("Canvas/BurgerMenu")->setActive(true);
         // The entries are switched on and labelled by hand, so their texts are on screen to be
         // measured without the server's menu.
         for (const char* entry : {"MenuEntry0", "MenuEntry1"}) {
           world.scene().find(std::string("Canvas/BurgerMenu/Panel/") + entry)->setActive(true);
         }
         world.scene().find("Canvas/BurgerMenu/Panel/MenuEntry0/Label")->getComponent<engine::Text>()->text = "Prize Wheel";
         world.scene().find("Canvas/BurgerMenu/Panel/MenuEntry1/Label")->getComponent<engine::Text>()->text =
             "Refresh Balance";
       },
       {"Canvas/BurgerMenu", "Canvas/BurgerMenu/Panel"}},
      {"settings", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         SettingsScreen& settings = component<SettingsScreen>(world, "Canvas/SettingsScreen");
         settings.setDiscordURL("https://discord.example.invalid");
         settings.show();
       },
       {"Canvas/SettingsScreen", "Canvas/SettingsScreen/Panel"}},
      {"prizeWheel", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         world.scene().find("Canvas/PrizeWheel")->setActive(true);
         // Four digits on each of the eight segments, wider than the one or two digits of a usual
         // small prize. The row names no card, so amounts that are not on a button are held to the
         // window's edges only.
         for (int i = 0; i < 8; ++i) {
           world.scene()
               .find("Canvas/PrizeWheel/Wheel/PrizeAmount" + std::to_string(i))
               ->getComponent<engine::Text>()
               ->text = "1000";
         }
       },
       {"Canvas/PrizeWheel", ""}},
      {"noMoves", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         // Set before the popup opens, so that a cost of three digits can be taken into its label.
         world.hub().shuffleCost = 250;
         GameOverScreen::instance->show();
       },
       {"Canvas/GameOverScreen", "Canvas/GameOverScreen/Panel"}},
      {"rewardedAd", "", [](GameWorld& world, HeldBackend& backend) { showRewardedAd(world, backend, false); },
       {"SimulatedAd", ""}},
      {"rewardedAdCloseQuestion", "", [](GameWorld& world, HeldBackend& backend) { showRewardedAd(world, backend, true); },
       {"SimulatedAd/CloseQuestion", "SimulatedAd/CloseQuestion/Card"}},
      {"boardWon", "",
       [](GameWorld& world, HeldBackend&) {
         inPlay(world);
         GameWinScreen::instance->show(false);
         // Written over the reward after the popup has been shown, to measure a number of five
         // digits.
         GameWinScreen::instance->satoshiRewardText->text = "12345";
       },
       {"Canvas/GameWinScreen", "Canvas/GameWinScreen/Panel"}},
  };
  return cases;
}

// Each screen runs once at both widths, as loading_540 and loading_360 do for the first row. The
// smaller window draws the same canvas at two thirds of the size.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::Combine(::testing::ValuesIn(screens()), ::testing::Values(540, 360)),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenCase, int>>& info) {
                           return std::get<0>(info.param).name + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
