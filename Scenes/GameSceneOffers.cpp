/*
 * Builds three popups on the overlay: the reward offer, the advert consent and the share prompt.
 * Each gets a modal layer, a screen component on that layer and its card or cards from one shared
 * helper, with the buttons bound to the component's methods. buildOffers keeps the three
 * components in the builder, and linkOffers hands them on to the hub and the bootstrap, so it must
 * run second.
 */
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ClickBinding.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Source/Bootstrap.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Source/UI/UIScreenRelevantAds.h"
#include "Source/UI/UISocialSharing.h"

namespace {

namespace ui = engine::ui;
using engine::Anchors;
using engine::GameObject;
using engine::Vector2;
using engine::bindClick;

constexpr Vector2 cardSize{880, 1000};
// Buttons in a pair sit at x -195 and 195, so with a width of 360 they leave 30 between them; a
// wider size needs new positions too.
constexpr Vector2 choiceSize{360, 130};

// A card's picture, title and message; the caller adds the buttons.
GameObject& offerCard(GameObject& parent, const std::string& name, const std::string& picture,
                      const std::string& title, const std::string& message) {
  // The card is a bare rect holding the panel and its contents, so switching off the returned
  // object hides them all together. The panel goes in first because later siblings draw over it.
  GameObject& card = ui::createRect(parent, name, Anchors::center(), cardSize).gameObject();
  SceneWidgets::panel(card, cardSize);
  SceneWidgets::decoration(card, "Picture", SceneWidgets::sprite(picture), {260, 240}, {0, 300}).preserveAspect = true;
  SceneWidgets::label(card, "Title", title, 62, SceneWidgets::ink, {800, 90}, {0, 110});
  SceneWidgets::label(card, "Message", message, 40, SceneWidgets::softInk, {780, 200}, {0, -60});
  return card;
}

UIScreenGreedyPig& greedyPigOffer(GameObject& layers) {
  // Left active so that the offer wakes with the scene; it hides itself.
  GameObject& screen = SceneWidgets::modalLayer(layers, "GreedyPigOffer");
  auto& offer = screen.addComponent<UIScreenGreedyPig>();
  GameObject& ask = offerCard(screen, "RewardOfferPanel", "piggy_bank_3", "Triple your sats!",
                              "Watch a short ad and every bitcoin tile on this board pays three times.");
  bindClick(SceneWidgets::button(ask, "AcceptButton", "button_green", "Watch ad", {-195, -350}, choiceSize), offer,
            &UIScreenGreedyPig::onAccept);
  bindClick(SceneWidgets::button(ask, "DenyButton", "button_grey", "No thanks", {195, -350}, choiceSize), offer,
            &UIScreenGreedyPig::onDeny);
  GameObject& granted = offerCard(screen, "RewardGrantedPanel", "bitcoinX3", "Reward unlocked!",
                                  "Every bitcoin tile on this board now pays three times its satoshis.");
  bindClick(SceneWidgets::button(granted, "DismissButton", "button_green", "Great!", {0, -350}, choiceSize), offer,
            &UIScreenGreedyPig::acceptRewardAndDismiss);
  // Both cards share the centre of one layer, so the second starts hidden and just the question
  // shows.
  granted.setActive(false);
  offer.rewardOfferPanel = ask;
  offer.rewardGrantedPanel = granted;
  return offer;
}

UIScreenRelevantAds& adConsentPopup(GameObject& layers) {
  GameObject& screen = SceneWidgets::modalLayer(layers, "RelevantAdsPopup");
  // Unlike the reward offer, this layer starts switched off and shows nothing until it is
  // activated.
  screen.setActive(false);
  auto& consent = screen.addComponent<UIScreenRelevantAds>();
  GameObject& card = offerCard(screen, "Card", "qvn_logo", "Personalised ads",
                               "May we show you ads that match your interests? You can change this in the settings "
                               "at any time.");
  bindClick(SceneWidgets::button(card, "AcceptButton", "button_green", "Yes, please", {-195, -350}, choiceSize),
            consent, &UIScreenRelevantAds::onAccept);
  bindClick(SceneWidgets::button(card, "DenyButton", "button_grey", "No, thanks", {195, -350}, choiceSize), consent,
            &UIScreenRelevantAds::onDeny);
  return consent;
}

UISocialSharing& sharePrompt(GameObject& layers) {
  GameObject& screen = SceneWidgets::modalLayer(layers, "SocialSharing");
  screen.setActive(false);
  auto& prompt = screen.addComponent<UISocialSharing>();
  GameObject& card = offerCard(screen, "Card", "qvn_logo", "Share with friends",
                               "Invite your friends on WhatsApp to stack sats with you!");
  bindClick(SceneWidgets::button(card, "ShareButton", "button_green", "Share", {-195, -350}, choiceSize), prompt,
            &UISocialSharing::shareInstallLink);
  bindClick(SceneWidgets::button(card, "LaterButton", "button_grey", "Later", {195, -350}, choiceSize), prompt,
            &UISocialSharing::hide);
  prompt.whatsappShareThumbnail = SceneWidgets::sprite("qvn_logo");
  return prompt;
}

}  // namespace

// buildShell calls this after it adds the input lock, which puts these popups above the lock.
// Among the three, the share prompt is drawn last.
void GameSceneBuilder::buildOffers(GameObject& layers) {
  uiScreenGreedyPig_ = greedyPigOffer(layers);
  uiScreenRelevantAds_ = adConsentPopup(layers);
  uiSocialSharing_ = sharePrompt(layers);
}

// Needs hub_ and bootstrap_ to be set and buildOffers to have run, since it copies the references
// as they stand. The bootstrap gets just the share prompt.
void GameSceneBuilder::linkOffers() {
  hub_->uiScreenGreedyPig = uiScreenGreedyPig_;
  hub_->uiScreenRelevantAds = uiScreenRelevantAds_;
  hub_->uiSocialSharing = uiSocialSharing_;
  bootstrap_->uiSocialSharing = uiSocialSharing_;
}
