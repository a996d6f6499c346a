/*
 * Builds the frame the rest of the game scene stands on: the main canvas, an overlay canvas above
 * it and the audio object. The overlay is filled from back to front with the loading screen, the
 * input lock, the offers and the other popups. Helpers create one screen each and return its
 * component, which buildShell keeps in the builder's fields for later steps. Once all the popups
 * exist, each one is given a backdrop that knows the loading screen. The order of calls in
 * buildShell therefore decides both what covers what and what can be pressed.
 */
#include <initializer_list>
#include <string>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/AudioOutput.h"
#include "Engine/UI/AudioSource.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ClickBinding.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Source/AudioController.h"
#include "Source/UI/CanvasController.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/PopupBackdrop.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/TMPHyperlink.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UILoadingScreen.h"
#include "Source/UI/UIPolicyScreen.h"
#include "Source/UI/UIScreenGameInfo.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Source/UI/UIScreenRelevantAds.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UISocialSharing.h"

namespace {

namespace ui = engine::ui;
using engine::Anchors;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::bindClick;

// Above the board and its popups, below the persistent scene's standby cover.
constexpr int overlaySortingOrder = 100;

GameObject& logo(GameObject& parent, Vector2 position, float size) {
  engine::Image& image =
      SceneWidgets::decoration(parent, "Logo", SceneWidgets::sprite("qvn_logo"), {size, size}, position);
  image.preserveAspect = true;
  return image.gameObject();
}

// Refers to objects that already live in the scene, so it can be returned by value and dropped
// once both have been handed to a screen component.
struct WaitingButton {
  engine::Button& button;
  GameObject& spinner;
};

// A button with a hidden wait spinner in its place.
WaitingButton waitingButton(GameObject& card, std::string name, std::string caption, Vector2 position) {
  engine::Button& button = SceneWidgets::button(card, std::move(name), "button_green", std::move(caption), position);
  // The spinner takes the same position as the button, so whoever shows one has to hide the other.
  GameObject& wait = SceneWidgets::spinner(card, "Spinner", position, 110, SceneWidgets::feltGreen);
  wait.setActive(false);
  return {button, wait};
}

struct Tooltip {
  const char* name;
  const char* text;
};

// The object names reach the server as the tooltip the player saw.
constexpr Tooltip loadingTooltips[] = {
    {"tooltip_free_tiles", "Only free tiles match: nothing on top, and the left or right side open."},
    {"tooltip_hints", "Stuck? Wait a moment and a hint lights up a pair."},
    {"tooltip_satoshis", "Every board you clear pays satoshis and gems."},
    {"tooltip_shuffle", "No moves left? A shuffle deals the remaining tiles anew."},
    {"tooltip_cash_out", "Cash out your satoshis to your Velkoro wallet, up to the daily limit."},
};

ProgressBar& loadingBar(GameObject& parent, Vector2 position) {
  constexpr Vector2 size{760, 44};
  engine::Image& background =
      ui::createImage(parent, "ProgressBar", SceneWidgets::sprite("pill"), Anchors::center(), size, position);
  background.color = SceneWidgets::pillShade;
  ProgressBar& progress = SceneWidgets::progressBar(background);
  // The caption is a child of the bar's background, so it moves and hides with the bar. At 50 high
  // and centred 60 up, it starts 35 above the bar's centre and clears the bar's top edge, at 22,
  // by 13.
  progress.progressText =
      SceneWidgets::label(background.gameObject(), "Caption", "", 34, Color::white(), {760, 50}, {0, 60});
  return progress;
}

struct LoadingScreen {
  GameObject& screen;
  ProgressBar& bar;
};

LoadingScreen loadingScreen(GameObject& layers) {
  GameObject& screen = SceneWidgets::modalLayer(layers, "LoadingScreen", SceneWidgets::feltGreen);
  logo(screen, {0, 380}, 420);
  SceneWidgets::label(screen, "Title", "Mahjong", 110, Color::white(), {1000, 140}, {0, 80});
  SceneWidgets::label(screen, "Subtitle", "Match tiles, earn satoshis", 44, {1, 1, 1, 0.75f}, {1000, 60}, {0, -10});
  ProgressBar& bar = loadingBar(screen, {0, -420});
  GameObject& tooltips = ui::createRect(screen, "Tooltips", Anchors::center(), {880, 200}, {0, -600}).gameObject();
  // The tips lie on top of one another in the same spot and all start hidden, so no more than one
  // should be switched on at a time.
  for (const Tooltip& tooltip : loadingTooltips) {
    SceneWidgets::label(tooltips, tooltip.name, tooltip.text, 38, {1, 1, 1, 0.85f}, {880, 200}, {})
        .gameObject()
        .setActive(false);
  }
  // The component gets the parent object and not the single tips, so a new entry in
  // loadingTooltips needs no further wiring here.
  screen.addComponent<UILoadingScreen>().tooltips = tooltips;
  return {screen, bar};
}

UIScreenGameInfo& gameInfoScreen(GameObject& layers) {
  GameObject& screen = SceneWidgets::modalLayer(layers, "GameInfoScreen");
  // Starts hidden, unlike the policy and internet screens below, whose layers are left active when
  // they are built.
  screen.setActive(false);
  GameObject& card = SceneWidgets::panel(screen, {920, 1180});
  logo(card, {0, 400}, 260);
  SceneWidgets::label(card, "Title", "How to play", 64, SceneWidgets::ink, {840, 90}, {0, 200});
  SceneWidgets::label(
      card, "Body",
      "Match pairs of equal tiles to clear the board. A tile is free when no tile lies on it and its left or "
      "right side is open.\n\nEvery board you clear pays satoshis and gems. Collect satoshis and cash them out "
      "to your Velkoro wallet.",
      38, SceneWidgets::softInk, {800, 420}, {0, -80});
  auto& info = screen.addComponent<UIScreenGameInfo>();
  bindClick(SceneWidgets::button(card, "AcceptButton", "button_green", "Let's play", {0, -450}), info,
            &UIScreenGameInfo::onAccept);
  return info;
}

// Returns the policy component and passes the hyperlink component back through links, as the
// caller needs both: buildShell keeps the second one in policyLinks_.
UIPolicyScreen& policyScreen(GameObject& layers, engine::Ref<TMPHyperlink>& links) {
  GameObject& screen = SceneWidgets::modalLayer(layers, "PolicyScreen");
  GameObject& card = SceneWidgets::panel(screen, {920, 900});
  SceneWidgets::label(card, "Title", "Privacy & Terms", 64, SceneWidgets::ink, {840, 90}, {0, 320});
  // The link ids, privacy and terms, tell the two links apart. Keep them when the wording changes,
  // or code that goes by the id no longer finds its link.
  engine::Text& body = SceneWidgets::label(
      card, "Body",
      "To keep playing, please review and accept our <link=\"privacy\"><color=#1E6FD9>Privacy Policy</color></link> "
      "and <link=\"terms\"><color=#1E6FD9>Terms of Service</color></link>. You need a network connection to accept.",
      40, SceneWidgets::softInk, {800, 340}, {0, 60});
  // Lets the text take pointer hits; without this the links inside it could not be pressed.
  body.raycastTarget = true;
  links = body.gameObject().addComponent<TMPHyperlink>();
  auto& policy = screen.addComponent<UIPolicyScreen>();
  const WaitingButton accept = waitingButton(card, "AcceptButton", "Accept", {0, -300});
  bindClick(accept.button, policy, &UIPolicyScreen::OnAccept);
  // The component gets the button and its spinner as whole objects, so it can swap one for the
  // other while a request is running.
  policy.acceptButton = accept.button.gameObject();
  policy.spinner = accept.spinner;
  return policy;
}

// A popup that may open during the start-up hides the loading screen behind it instead of
// dimming it: its logo, bar and tip around the card would read as parts of the popup.
void coverWhileLoading(engine::Component& popup, GameObject& loadingScreen) {
  // Relies on each popup component sitting on the root of its layer, where the layer's background
  // image is too. A popup passed in here must have an Image on its own object, because the colour
  // is read from it straight away.
  GameObject& layer = popup.gameObject();
  auto& backdrop = layer.addComponent<PopupBackdrop>();
  backdrop.image = layer.getComponent<engine::Image>();
  // Keeps the layer's own shade as the dim colour, so the internet screen still dims with its
  // black at 0.75 and not with a common value.
  backdrop.dimColor = backdrop.image->color;
  backdrop.coverColor = SceneWidgets::feltGreen;
  backdrop.coveredScreen = loadingScreen;
}

AudioController& audioController(engine::Scene& scene) {
  GameObject& object = scene.createObject("AudioController");
  auto& audio = object.addComponent<AudioController>();
  audio.audioSource = object.addComponent<engine::AudioSource>();
  // The lookup may find no audio output. The clips then stay null and the rest of the object is
  // built as usual.
  engine::AudioOutput* output = engine::findPlatform<engine::AudioOutput>();
  const auto clip = [output](const char* name) { return output ? output->loadClip(name) : nullptr; };
  // Each clip is loaded under the same name as the field it fills, so a renamed sound has to
  // change in both places.
  audio.gameApplause = clip("gameApplause");
  audio.gameDeal = clip("gameDeal");
  audio.gameLose = clip("gameLose");
  audio.gameSatoshiFound = clip("gameSatoshiFound");
  audio.gameSatoshiSaved = clip("gameSatoshiSaved");
  audio.gameWin = clip("gameWin");
  audio.gameWinCoins = clip("gameWinCoins");
  audio.gameWinCoinsSaved = clip("gameWinCoinsSaved");
  audio.tileClick = clip("tileClick");
  audio.tileMatch = clip("tileMatch");
  audio.tileTap = clip("tileTap");
  audio.uiButton = clip("uiButton");
  audio.uiNewGame = clip("uiNewGame");
  return audio;
}

}  // namespace

UIInternetScreen& GameSceneBuilder::buildInternetScreen(GameObject& layers) {
  GameObject& screen = SceneWidgets::modalLayer(layers, "NoInternetScreen", {0, 0, 0, 0.75f});
  GameObject& card = SceneWidgets::panel(screen, {880, 820});
  logo(card, {0, 250}, 220);
  SceneWidgets::label(card, "Title", "No internet", 64, SceneWidgets::ink, {800, 90}, {0, 70});
  SceneWidgets::label(card, "Message", "Please check your connection and try again.", 40, SceneWidgets::softInk,
                      {760, 140}, {0, -70});
  auto& internet = screen.addComponent<UIInternetScreen>();
  // The same pairing as on the policy screen: the retry button and its hidden spinner go to the
  // component, which can show either of them.
  const WaitingButton retry = waitingButton(card, "RetryButton", "Retry", {0, -280});
  bindClick(retry.button, internet, &UIInternetScreen::OnRetryInternet);
  internet.retryButton = retry.button.gameObject();
  internet.spinner = retry.spinner;
  return internet;
}

UIServerMessage& GameSceneBuilder::buildServerMessage(GameObject& layers) {
  GameObject& screen = SceneWidgets::modalLayer(layers, "ServerMessage");
  screen.setActive(false);
  GameObject& card = SceneWidgets::panel(screen, {880, 900});
  auto& message = screen.addComponent<UIServerMessage>();
  // Has no sprite yet, and the title, message and button caption below start empty as well. The
  // component receives a reference to each, so the content can be filled in when a message
  // arrives.
  engine::Image& icon = SceneWidgets::decoration(card, "Icon", nullptr, {220, 220}, {0, 270});
  icon.preserveAspect = true;
  message.icon = icon;
  message.titleText = SceneWidgets::label(card, "Title", "", 60, SceneWidgets::ink, {800, 90}, {0, 100});
  message.messageText = SceneWidgets::label(card, "Message", "", 40, SceneWidgets::softInk, {780, 240}, {0, -60});

  engine::Button& accept = SceneWidgets::button(card, "AcceptButton", "button_green", "", {0, -320});
  message.acceptText = SceneWidgets::caption(accept, "", 50);
  bindClick(accept, message, &UIServerMessage::accept);
  message.acceptButton = accept.gameObject();

  // The cancel button is the panel's close mark, so the accept button keeps its place.
  engine::Button& cancel = SceneWidgets::closeButton(card, "CancelButton");
  bindClick(cancel, message, &UIServerMessage::cancel);
  message.cancelButton = cancel.gameObject();
  // A message starts with the accept button alone; one that can be cancelled has to switch this
  // button on.
  message.cancelButton->setActive(false);
  return message;
}

// Sets canvas_ and overlay_, so builders that use them, such as those of the prize wheel, must run
// after this. The popup fields are filled here too and can be linked only afterwards.
void GameSceneBuilder::buildShell() {
  engine::Canvas& canvas = ui::createCanvas(scene_, "Canvas");
  canvasController_ = canvas.gameObject().addComponent<CanvasController>();
  canvas_ = canvas.gameObject();

  engine::Canvas& overlay = ui::createCanvas(scene_, "OverlayCanvas");
  overlay.sortingOrder = overlaySortingOrder;
  GameObject& layers = overlay.gameObject();
  overlay_ = layers;
  // Sibling order is drawing order: the lock covers the loading screen, and every screen that
  // must stay pressable during a blocking call lies above the lock.
  const LoadingScreen loading = loadingScreen(layers);
  loadingScreen_ = loading.screen;
  progressBar_ = loading.bar;
  fullScreenLock_ = SceneWidgets::fullScreenLock(layers);
  buildOffers(layers);
  uiScreenGameInfo_ = gameInfoScreen(layers);
  uiPolicyScreen_ = policyScreen(layers, policyLinks_);
  uiInternetScreen_ = buildInternetScreen(layers);
  uiServerMessage_ = buildServerMessage(layers);
  // The fields refer to different types, so get() turns each into a plain Component pointer that
  // one loop can handle. All seven must be built by now. A new popup that may open during the
  // start-up belongs in this list too, or the loading screen's logo and bar would show around its
  // card.
  const std::initializer_list<engine::Component*> popups{
      uiScreenGreedyPig_.get(), uiScreenRelevantAds_.get(), uiSocialSharing_.get(), uiScreenGameInfo_.get(),
      uiPolicyScreen_.get(),    uiInternetScreen_.get(),    uiServerMessage_.get()};
  for (engine::Component* popup : popups) coverWhileLoading(*popup, loading.screen);
  // Added last, so it draws over every popup as well as the loading screen.
  testVersionInfo_ = SceneWidgets::label(layers, "TestVersionInfo", "", 28, {1, 1, 1, 0.7f}, {600, 40}, {0, -930});

  // Lives on a scene object of its own, outside both canvases, so hiding a screen does not touch
  // it.
  audioController_ = audioController(scene_);
}
