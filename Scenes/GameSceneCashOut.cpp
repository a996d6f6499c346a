/*
 * Builds the cash-out screen, the rating popup and the forced-update screen as widget trees and
 * points their buttons at the controllers that act on them. buildCashOut makes the three and
 * stores them in the builder; linkCashOut then copies in settings and cross-references, so it
 * needs the build to have run first. The helpers fill the public fields of UIWithdrawScreen as
 * they go, and that component drives the widgets afterwards. Creation order matters, because later
 * siblings are drawn over earlier ones.
 */
#include <string>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ClickBinding.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Services/BuildSettings.h"
#include "Source/Bootstrap.h"
#include "Source/FireworksDisplay.h"
#include "Source/PlayFabHUB.h"
#include "Source/ReviewController.h"
#include "Source/UI/ProgressBar.h"
#include "Source/UI/UIPolicyScreen.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace {

namespace ui = engine::ui;
using engine::Anchors;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::bindClick;

// The card is 960 wide and its content 840, which leaves a margin of 60 on either side.
constexpr Vector2 cardSize{960, 1400};
constexpr float contentWidth = 840;

// Returns the bar with an empty caption as large as its background, so the text lies centred over
// it. The caller keeps the reference and sets the progress and text later.
ProgressBar& captionedBar(GameObject& parent, std::string name, Vector2 position) {
  engine::Image& background =
      SceneWidgets::decoration(parent, std::move(name), SceneWidgets::sprite("pill"), {720, 60}, position);
  background.color = {0, 0, 0, 0.12f};
  ProgressBar& bar = SceneWidgets::progressBar(background);
  bar.progressText = SceneWidgets::label(background.gameObject(), "Caption", "", 34, SceneWidgets::ink, {720, 60}, {});
  return bar;
}

// The views of the card share this default rectangle and so lie on top of each other; showing two
// at once would mix their widgets. Centred at -180 and 900 high, it reaches from 270 down to -630
// on the card, just below the amount, whose label ends at 315.
GameObject& section(GameObject& parent, std::string name, Vector2 size = {contentWidth, 900},
                    Vector2 position = {0, -180}) {
  GameObject& made = ui::createRect(parent, std::move(name), Anchors::center(), size, position).gameObject();
  // Views start switched off, so a new one stays invisible until something shows it.
  made.setActive(false);
  return made;
}

// Fills the view with the wallet progress. Its gate text and bar are left empty here and handed to
// the screen to fill; positions are relative to the section, not to the card.
void lockedView(GameObject& card, UIWithdrawScreen& screen) {
  GameObject& locked = section(card, "RewardsTutorial");
  SceneWidgets::decoration(locked, "Lock", SceneWidgets::sprite("piggy_bank_0"), {220, 200}, {0, 280}).preserveAspect =
      true;
  screen.walletGateText = SceneWidgets::label(locked, "WalletGateText", "", 52, SceneWidgets::ink, {800, 80}, {0, 110});
  screen.unlockWalletProgressBar = captionedBar(locked, "UnlockWalletProgressBar", {0, 10});
  SceneWidgets::label(locked, "Hint", "Every board you clear brings your wallet closer.", 36, SceneWidgets::softInk,
                      {800, 100}, {0, -110});
  bindClick(SceneWidgets::button(locked, "PlayButton", "button_green", "Play", {0, -320}), screen,
            &UIWithdrawScreen::onContinueOrPlayGameFromWithdrawScreen);
  // Handing over the parent object lets one switch show or hide everything in this view.
  screen.rewardsTutorial = locked;
}

// Offers two ways on: fetch the payout app, or go straight to the withdraw panel for a player who
// has a gamertag.
void payoutServiceTutorial(GameObject& card, UIWithdrawScreen& screen) {
  GameObject& tutorial = section(card, "VKOTutorial");
  SceneWidgets::decoration(tutorial, "Wallet", SceneWidgets::sprite("icon_wallet"), {200, 200}, {0, 290}).color =
      SceneWidgets::ink;
  SceneWidgets::label(tutorial, "Text",
                      "Your satoshis go to your VELKORO wallet. Get the free VELKORO app, pick a gamertag there, and "
                      "enter it here.",
                      40, SceneWidgets::softInk, {800, 240}, {0, 60});
  bindClick(SceneWidgets::button(tutorial, "DownloadButton", "button_blue", "Get VELKORO", {0, -160}, {560, 130}),
            screen, &UIWithdrawScreen::downloadVKO);
  bindClick(SceneWidgets::button(tutorial, "HaveTagButton", "button_green", "I have a gamertag", {0, -320},
                                 {660, 130}),
            screen, &UIWithdrawScreen::showWithdrawPanel);
  screen.VKOTutorial = tutorial;
}

void cashOutSection(GameObject& panel, UIWithdrawScreen& screen) {
  // Centred at -250 and 400 high, this ends at -450, exactly the lower edge of the 900 high panel.
  // It is not switched off itself, so it appears together with its panel unless the screen hides
  // it.
  GameObject& cashOut = ui::createRect(panel, "WithdrawSection", Anchors::center(), {contentWidth, 400}, {0, -250})
                            .gameObject();
  engine::Button& button = SceneWidgets::button(cashOut, "WithdrawalButton", "button_orange", "Cash out", {0, 80});
  bindClick(button, screen, &UIWithdrawScreen::OnWithdraw);
  screen.withdrawalButton = button.gameObject();
  // The spinner has the same position as the cash-out button, to stand in its place while a
  // request runs; with both active they would overlap.
  screen.spinner = SceneWidgets::spinner(cashOut, "Spinner", {0, 80}, 110, SceneWidgets::feltGreen);
  screen.spinner->setActive(false);
  engine::Text& outcome = SceneWidgets::label(cashOut, "ErrorText", "", 40, SceneWidgets::ink, {contentWidth, 160},
                                              {0, -90});
  // The message line starts hidden as well as empty, and must be switched on along with setting
  // its text.
  outcome.gameObject().setActive(false);
  screen.errorText = outcome;
  screen.withdrawSection = cashOut;
}

void cashOutPanel(GameObject& card, UIWithdrawScreen& screen) {
  GameObject& panel = section(card, "WithdrawPanel");
  screen.withdrawHelpText =
      SceneWidgets::label(panel, "WithdrawHelpText", "", 40, SceneWidgets::softInk, {800, 60}, {0, 400});
  // The bar counts what is cashed out already: said beside it, "0 / 1000" reads as none used,
  // not as none left.
  SceneWidgets::label(panel, "WithdrawProgressTitle", "Cashed out today", 34, SceneWidgets::ink, {720, 50}, {0, 330});
  screen.withdrawProgress = captionedBar(panel, "WithdrawProgress", {0, 270});
  SceneWidgets::label(panel, "GamerTagTitle", "Your VELKORO gamertag", 38, SceneWidgets::ink, {800, 60}, {0, 160});
  // The field ends at 20 and the cash-out section begins at -50, so the two do not touch.
  engine::InputField& field = ui::createInputField(panel, "GamerTagInputField", SceneWidgets::sprite("pill"),
                                                   "gamertag", 44, Anchors::center(), {720, 100}, {0, 70});
  // Relies on the field's own object carrying an Image as its background; the result is used
  // without a null check.
  field.gameObject().getComponent<engine::Image>()->color = {0, 0, 0, 0.08f};
  field.textComponent->color = SceneWidgets::ink;
  field.placeholder->color = SceneWidgets::softInk;
  screen.gamerTagInputField = field;
  cashOutSection(panel, screen);
  screen.withdrawPanel = panel;
}

UIWithdrawScreen& cashOutScreen(GameObject& canvas) {
  // A screen of its own: a popup left under it (the board-won card) would show round its card.
  GameObject& layer = SceneWidgets::modalLayer(canvas, "WithdrawScreen", SceneWidgets::feltGreen);
  // Switched off before the component is added, so the screen does not wake with its fields still
  // unset.
  layer.setActive(false);
  auto& screen = layer.addComponent<UIWithdrawScreen>();
  GameObject& card = SceneWidgets::panel(layer, cardSize);
  SceneWidgets::label(card, "Title", "Cash out", 72, SceneWidgets::ink, {800, 100}, {0, 580});
  bindClick(SceneWidgets::closeButton(card), screen, &UIWithdrawScreen::onHide);

  // Coin over amount, both centred, whatever the amount's width.
  SceneWidgets::decoration(card, "SatoshiIcon", SceneWidgets::sprite("satoshi"), {100, 100}, {0, 460});
  screen.satsValue = SceneWidgets::label(card, "SatsValue", "", 64, SceneWidgets::ink, {800, 90}, {0, 360});
  // Made before the three views, so a view that is switched on covers this spinner where they
  // overlap.
  screen.waitSpinner = SceneWidgets::spinner(card, "WaitSpinner", {0, -60}, 150, SceneWidgets::feltGreen);
  screen.waitSpinner->setActive(false);
  lockedView(card, screen);
  payoutServiceTutorial(card, screen);
  cashOutPanel(card, screen);
  return screen;
}

// Unlike the other two screens here, this layer is not switched off while building, so its first
// visibility is not settled in this function.
ReviewController& reviewPopup(GameObject& canvas) {
  GameObject& layer = SceneWidgets::modalLayer(canvas, "ReviewPopup");
  auto& review = layer.addComponent<ReviewController>();
  GameObject& card = SceneWidgets::panel(layer, {880, 760});
  SceneWidgets::decoration(card, "Logo", SceneWidgets::sprite("qvn_logo"), {200, 200}, {0, 220}).preserveAspect = true;
  SceneWidgets::label(card, "Title", "Enjoying Mahjong?", 60, SceneWidgets::ink, {800, 90}, {0, 60});
  SceneWidgets::label(card, "Message", "Your cash-out is on its way. Would you rate us in the store?", 40,
                      SceneWidgets::softInk, {760, 140}, {0, -70});
  bindClick(SceneWidgets::button(card, "RateButton", "button_green", "Rate us", {0, -260}), review,
            &ReviewController::showGooglePlayReviewPrompt);
  bindClick(SceneWidgets::closeButton(card), review, &ReviewController::hide);
  return review;
}

// Returns the bare object, since the screen has no component of its own: the hub switches it and
// handles its button.
GameObject& forceUpdateScreen(GameObject& layers, PlayFabHUB& hub) {
  GameObject& screen = SceneWidgets::modalLayer(layers, "ForceUpdateScreen", SceneWidgets::feltGreen);
  screen.setActive(false);
  GameObject& card = SceneWidgets::panel(screen, {880, 820});
  SceneWidgets::decoration(card, "Logo", SceneWidgets::sprite("qvn_logo"), {220, 220}, {0, 250}).preserveAspect = true;
  SceneWidgets::label(card, "Title", "Update needed", 64, SceneWidgets::ink, {800, 90}, {0, 70});
  SceneWidgets::label(card, "Message", "A new version of Mahjong is out. Please update to keep playing.", 40,
                      SceneWidgets::softInk, {760, 140}, {0, -70});
  bindClick(SceneWidgets::button(card, "UpdateButton", "button_green", "Update", {0, -280}), hub,
            &PlayFabHUB::getUpdatedAppFromStore);
  return screen;
}

// The piggy bank of the balance bar opens the cash-out screen.
void cashOutEntry(engine::Image& piggyBank, UIWithdrawScreen& screen) {
  // The image must catch taps for the button added next to get any. As that button is added at
  // link time, linking twice would add a second one.
  piggyBank.raycastTarget = true;
  bindClick(piggyBank.gameObject().addComponent<engine::Button>(), screen, &UIWithdrawScreen::onShow);
}

}  // namespace

// Needs the canvas, the overlay, the hub and the fireworks display in place, so buildHub and
// buildEndOfBoard come first.
void GameSceneBuilder::buildCashOut() {
  uiWithdrawScreen_ = cashOutScreen(*canvas_);
  // The screen hides the board: a cash-out's fireworks go off over it.
  fireworksDisplay_->gameObject().setAsLastSibling();
  // Made after the fireworks were moved to the end, so the popup is drawn over them.
  reviewController_ = reviewPopup(*canvas_);
  // Goes under the overlay instead of the canvas, apart from the screens it has to block.
  forceUpdateScreen_ = forceUpdateScreen(*overlay_, *hub_);
}

// Dereferences objects from several build steps, so it may run only once all of those are done.
void GameSceneBuilder::linkCashOut() {
  const services::BuildSettings& settings = hub_->theSettings;
  uiWithdrawScreen_->payoutServiceDomain = settings.payoutServiceDomain;
  uiWithdrawScreen_->payoutAppDownloadURL = settings.payoutAppDownloadURL;
  // Assigning replaces the whole list. The balance bar goes away while the cash-out screen shows
  // its own amount.
  uiWithdrawScreen_->hideOnShow = {balanceBar_};
  cashOutEntry(*piggyBankImage_, *uiWithdrawScreen_);
  // The hub receives plain objects for these two screens, enough to switch them on and off.
  hub_->policyUI = uiPolicyScreen_->gameObject();
  hub_->forceUpdateUI = forceUpdateScreen_;
  bootstrap_->uiWithdrawScreen = uiWithdrawScreen_;
}
