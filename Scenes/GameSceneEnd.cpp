/*
 * Builds what a player meets when a board ends: the no-moves popup, the board-won popup, the goal
 * meter, the fireworks and the bubble that points to the piggy bank. buildEndOfBoard creates them
 * in drawing order and keeps references in the builder, and linkEndOfBoard connects them to the
 * board and the hub. Popups are animated through a named state that scales the card. Goals and
 * fireworks are not made here but described by templates, which their controllers can run later to
 * get new objects.
 */
#include <array>
#include <string>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/AudioOutput.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ClickBinding.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ParticleSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Source/DelayedActivation.h"
#include "Source/FireworkBurst.h"
#include "Source/FireworksDisplay.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/Goal.h"
#include "Source/GoalController.h"
#include "Source/GoalMeter.h"
#include "Source/Interpolate.h"
#include "Source/MahjongBoard.h"
#include "Source/ObjectTemplate.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/SlidingUI.h"

namespace {

namespace ui = engine::ui;
using engine::Anchors;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::bindClick;

// Just under the balance bar.
constexpr float goalMeterTop = GameSceneBuilder::balanceBarHeight;
// Length of the pop-in, shared by both popups.
constexpr float popInSeconds = 0.35f;
constexpr Color rewardInk{0.85f, 0.47f, 0.05f, 1};
constexpr Color meterTint{0.02f, 0.09f, 0.07f, 0.7f};
// A firework picks one of these at random when it is made; the pick follows the array's size, so
// colours can be added by raising the count.
constexpr std::array<Color, 5> fireworkColours{{{1.0f, 0.84f, 0.25f, 1},
                                                 {1.0f, 0.38f, 0.42f, 1},
                                                 {0.42f, 0.86f, 1.0f, 1},
                                                 {0.62f, 1.0f, 0.5f, 1},
                                                 {0.95f, 0.55f, 1.0f, 1}}};
// Clips are numbered from 1, so this loads firework1 to firework4.
constexpr int fireworkSoundCount = 4;

// A popup card that pops in when the animator plays the named state.
void addPopIn(GameObject& popup, GameObject& card, const std::string& state) {
  // The animator sits on the popup but the state scales the card, so the layer behind the card
  // keeps its full size.
  auto& animator = popup.addComponent<engine::Animator>();
  // The callback is kept by the animator, so it holds a checked reference to the card instead of a
  // raw one that could dangle.
  const engine::Ref<engine::RectTransform> cardRect(engine::RectTransform::of(card));
  animator.addState(state, popInSeconds, [cardRect](GameObject&, float t) {
    if (!cardRect) return;
    // Starts at 0.6 of the size for t = 0 and ends at full size for t = 1.
    const float scale = Interpolate::easeOutBack(0.6f, 1, t);
    cardRect->localScale = {scale, scale, 1};
  });
}

// Both popups sit low on the screen: the stuck board stays in sight above the no-moves card,
// and above the board-won card the fireworks and the coins that fly from the board's centre
// to the balance.
constexpr float popupCardY = -530;

GameOverScreen& noMovesPopup(GameObject& canvas) {
  GameObject& popup = SceneWidgets::modalLayer(canvas, "GameOverScreen");
  GameObject& card = SceneWidgets::panel(popup, {880, 700}, {0, popupCardY});
  SceneWidgets::decoration(card, "Icon", SceneWidgets::sprite("icon_shuffle"), {150, 150}, {0, 215}).color =
      SceneWidgets::ink;
  SceneWidgets::label(card, "Title", "No moves left", 66, SceneWidgets::ink, {800, 90}, {0, 85});
  SceneWidgets::label(card, "Message", "No free pair is left on the board. Shuffle the remaining tiles and play on!",
                      40, SceneWidgets::softInk, {760, 150}, {0, -40});

  auto& screen = popup.addComponent<GameOverScreen>();
  // The button gets no caption of its own, because the one added below is kept by the screen for
  // the shuffle's cost.
  engine::Button& shuffle = SceneWidgets::button(card, "ShuffleButton", "button_green", "", {0, -215}, {520, 140});
  screen.shuffleButton = shuffle.gameObject();
  screen.shuffleCostText = SceneWidgets::caption(shuffle, "", 52);
  // The state name is the key under which the animation is played, so renaming it here alone would
  // break the pop-in.
  addPopIn(popup, card, "GameOverPopup");
  // Has to follow addPopIn, which creates the animator; before that there is none to find.
  screen.animator = popup.getComponent<engine::Animator>();
  return screen;
}

// The next-game button is handed out through the reference parameter, because its click is bound
// later in linkMenu, when the burger button exists.
GameWinScreen& boardWonPopup(GameObject& canvas, engine::Ref<engine::Button>& nextGameButton) {
  GameObject& popup = ui::createRect(canvas, "GameWinScreen", Anchors::stretch(), {0, 0}).gameObject();
  GameObject& card = SceneWidgets::panel(popup, {880, 700}, {0, popupCardY});
  SceneWidgets::decoration(card, "Logo", SceneWidgets::sprite("bitcoin_logo"), {190, 190}, {0, 215}).preserveAspect =
      true;
  SceneWidgets::label(card, "Title", "Board cleared!", 72, SceneWidgets::ink, {800, 100}, {0, 75});

  auto& screen = popup.addComponent<GameWinScreen>();
  engine::Image& coin =
      SceneWidgets::decoration(card, "SatoshiIcon", SceneWidgets::sprite("satoshi"), {90, 90}, {-120, -50});
  screen.satoshiRT = engine::RectTransform::of(coin.gameObject());
  // Left-aligned just right of the coin, so the pair reads as one amount.
  engine::Text& reward = SceneWidgets::label(card, "SatoshiReward", "", 64, rewardInk, {420, 100}, {150, -50});
  // The label is 420 wide around 150, so its text starts at -60; the coin ends at -75, which
  // leaves a gap of 15 whatever the length of the amount.
  reward.alignment = engine::TextAlignment::left;
  screen.satoshiRewardText = reward;

  engine::Button& next =
      SceneWidgets::button(card, "NextGameButton", "button_green", "Next game", {0, -215}, {520, 140});
  screen.buttonRT = engine::RectTransform::of(next.gameObject());
  nextGameButton = next;
  addPopIn(popup, card, "GameWinStatic");
  screen.animator = popup.getComponent<engine::Animator>();
  return screen;
}

GoalMeter& goalMeter(GameObject& canvas) {
  // The centre lies 50 below the balance bar and the panel is 80 high, so a gap of 10 remains
  // between them.
  engine::Image& panel = SceneWidgets::decoration(canvas, "GoalMeter", SceneWidgets::sprite("pill"), {680, 80},
                                                  {0, -goalMeterTop - 50}, Anchors::top());
  panel.color = meterTint;
  GameObject& meter = panel.gameObject();
  // Right-aligned so that the words end at -20, next to the bar, which begins at 20.
  SceneWidgets::label(meter, "Title", "Wins to cash out", 32, Color::white(), {300, 60}, {-170, 0}).alignment =
      engine::TextAlignment::right;

  engine::Image& bar = SceneWidgets::decoration(meter, "Bar", SceneWidgets::sprite("pill"), {280, 44}, {160, 0});
  bar.color = {1, 1, 1, 0.9f};
  ProgressBar& progress = SceneWidgets::progressBar(bar);
  progress.progressText = SceneWidgets::label(bar.gameObject(), "Caption", "", 30, SceneWidgets::ink, {280, 44}, {});

  auto& sliding = meter.addComponent<SlidingUI>();
  // Differs from the position above in x alone, so the meter slides sideways; a change to the
  // height has to be made in both places.
  sliding.hiddenPos = {-1100, -goalMeterTop - 50};
  sliding.visible = false;
  auto& made = meter.addComponent<GoalMeter>();
  made.slidingUI = sliding;
  made.progressBar = progress;
  return made;
}

GoalController& goals(engine::Scene& scene, GoalMeter& meter) {
  auto& controller = scene.createObject("Goals").addComponent<GoalController>();
  // The template captures nothing, so the controller can run it at any time after this function
  // has returned.
  controller.goalTemplate = ObjectTemplate([](GameObject& parent) -> GameObject& {
    GameObject& goal = parent.createChild("Goal");
    goal.addComponent<Goal>();
    return goal;
  });
  controller.goalMeter = meter;
  return controller;
}

ObjectTemplate fireworkTemplate() {
  // The sprite is loaded once and shared by all fireworks of this template, while the body runs
  // anew for each and so picks a fresh colour.
  return ObjectTemplate([spark = SceneWidgets::sprite("firework")](GameObject& parent) -> GameObject& {
    GameObject& firework = ui::createRect(parent, "Firework", Anchors::center(), {1, 1}).gameObject();
    // Wired before it first wakes: it goes off when its fuse switches it on.
    firework.setActive(false);
    auto& sparks = firework.addComponent<engine::ParticleSystem>();
    sparks.sprite = spark;
    sparks.burstCount = 64;
    sparks.startLifetime = 1.4f;
    // The spread of speeds gives a filled ball instead of a ring. Under plain constant gravity a
    // spark shot straight up at 200 turns after about 0.8 s, while one at 520 would need 2 s and
    // fades while still rising.
    sparks.startSpeedMin = 200;
    sparks.startSpeedMax = 520;
    sparks.startSize = 44;
    sparks.gravity = {0, -260};
    // Used as an index without a check, so the upper bound must be exclusive: five colours allow 0
    // to 4.
    const auto colour =
        static_cast<std::size_t>(engine::Random::shared().range(0, static_cast<int>(fireworkColours.size())));
    sparks.startColor = fireworkColours[colour];
    firework.addComponent<FireworkBurst>().sparks = sparks;
    // This is the fuse: it switches the firework on after its delay.
    firework.addComponent<DelayedActivation>();
    return firework;
  });
}

FireworksDisplay& fireworks(GameObject& canvas) {
  GameObject& display = ui::createRect(canvas, "FireworksDisplay", Anchors::center(), {0, 0}).gameObject();
  auto& made = display.addComponent<FireworksDisplay>();
  made.fireworkPrefab = fireworkTemplate();
  // Without an audio output the sound list stays empty and the fireworks are still built.
  if (engine::AudioOutput* output = engine::findPlatform<engine::AudioOutput>()) {
    for (int i = 1; i <= fireworkSoundCount; ++i) {
      // A clip that fails to load is left out, so the list can be shorter than four and a position
      // in it need not match the clip's number.
      if (auto clip = output->loadClip("firework" + std::to_string(i))) made.fireworkSFX.push_back(std::move(clip));
    }
  }
  return made;
}

// Points at the piggy bank in the balance bar, which opens the cash-out screen: a bubble whose
// tail reaches up to it.
engine::Text& walletTutorial(GameObject& canvas, engine::Ref<GameObject>& tutorial) {
  constexpr Vector2 bubbleSize{620, 300};
  constexpr Vector2 bubblePosition{-190, -goalMeterTop - 170};
  GameObject& group =
      ui::createRect(canvas, "WalletTutorial", Anchors::top(), bubbleSize, bubblePosition).gameObject();
  // The caller gets the whole group here for switching, and the text inside the bubble as the
  // return value.
  tutorial = group;
  tutorial->setActive(false);
  // A square turned on its corner under the bubble: the half above the bubble's edge is the tail,
  // its tip under the piggy bank.
  constexpr float tailSide = 76;
  // Turns the piggy bank's position on the canvas into one relative to the bubble: a bank at -190,
  // the bubble's own centre, would give 0.
  constexpr float piggyBankX = GameSceneBuilder::piggyBankX - bubblePosition.x;
  // Equals 140, which is 10 below the bubble's upper edge at 150. Half the diagonal of a 76 square
  // is about 54, so the tip stands some 44 above the bubble.
  constexpr float bubbleEdge = bubbleSize.y / 2 - 10;
  engine::Image& tail = SceneWidgets::decoration(group, "Pointer", SceneWidgets::sprite("square"),
                                                 {tailSide, tailSide}, {piggyBankX, bubbleEdge});
  engine::RectTransform::of(tail.gameObject())->localRotation = 45;
  // Made after the tail, so that it covers the lower half of the turned square.
  engine::Image& bubble = SceneWidgets::bubble(group, "Bubble", {}, {}, Anchors::stretch());
  return SceneWidgets::bubbleText(bubble, "Text", 38);
}

}  // namespace

// Needs the canvas and the balance bar, so buildHub goes first. The meter is created before the
// popups and is therefore drawn beneath them.
void GameSceneBuilder::buildEndOfBoard() {
  GameObject& canvas = *canvas_;
  goalController_ = goals(scene_, goalMeter(canvas));
  walletTutorialText_ = walletTutorial(canvas, walletTutorial_);
  gameOverScreen_ = noMovesPopup(canvas);
  // Below the balance bar: a board the popup cannot shuffle goes on only through the menu's new game.
  gameOverScreen_->gameObject().setSiblingIndex(balanceBar_->siblingIndex());
  gameWinScreen_ = boardWonPopup(canvas, nextGameButton_);
  // Created last, so that the fireworks burst in front of the popups.
  fireworksDisplay_ = fireworks(canvas);
}

void GameSceneBuilder::linkEndOfBoard() {
  board_->gameWinScreen = gameWinScreen_->gameObject();
  board_->walletTutorialObjects = {walletTutorial_};
  board_->walletTutorialText = walletTutorialText_;
  // The screen stores the shuffle button as a plain object, so its Button has to be looked up
  // again before binding.
  bindClick(*gameOverScreen_->shuffleButton->getComponent<engine::Button>(), *hub_, &PlayFabHUB::onPressShuffleButton);
}
