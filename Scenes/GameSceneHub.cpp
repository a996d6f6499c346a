/*
 * Creates the long-lived service components and the balance bar at the top of the canvas. buildHub
 * puts the services on one object and the bootstrap on another, then builds the bar, whose
 * counters and icons are stored in the builder. linkHub afterwards gives the hub the counters and
 * the piggy bank's images, so it must follow buildHub.
 */
#include <memory>
#include <string>

#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Source/AttributionController.h"
#include "Source/Bootstrap.h"
#include "Source/CurrencyCounter.h"
#include "Source/DeepLinkController.h"
#include "Source/FBController.h"
#include "Source/FirebaseController.h"
#include "Source/NotificationController.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"

namespace {

namespace ui = engine::ui;
using engine::Anchors;
using engine::Vector2;

// Sprites are numbered from 0, so these are piggy_bank_0 to piggy_bank_3.
constexpr int piggyBankSpriteCount = 4;
constexpr float balanceBarHeight = GameSceneBuilder::balanceBarHeight;

// Carries the two parts of a pill that outlive its construction; both are references, and the
// scene owns the objects.
struct Balance {
  engine::Ref<CurrencyCounter> counter;
  // Where flying rewards of this currency land.
  engine::Ref<engine::RectTransform> icon;
};

// A pill with a currency icon on its left and the counting number beside it.
Balance balance(engine::GameObject& bar, const std::string& name, const std::string& iconName, Vector2 position) {
  engine::Image& pill = SceneWidgets::decoration(bar, name, SceneWidgets::sprite("pill"), {300, 84}, position);
  pill.color = SceneWidgets::pillShade;
  engine::GameObject& object = pill.gameObject();
  // Anchored to the left end: centred at 42 and 72 wide, the icon covers 6 to 78 of the pill.
  engine::Image& icon =
      SceneWidgets::decoration(object, "Icon", SceneWidgets::sprite(iconName), {72, 72}, {42, 0}, Anchors::left());
  // Stretched but 100 narrower and moved right by 40, the text covers 90 to 290 of the 300 wide
  // pill, clear of the icon.
  engine::Text& number = ui::createText(object, "Amount", "0", 44, Anchors::stretch(), {-100, 0}, {40, 0});
  number.raycastTarget = false;
  auto& counter = object.addComponent<CurrencyCounter>();
  counter.text = number;
  return {counter, engine::RectTransform::of(icon.gameObject())};
}

}  // namespace

void GameSceneBuilder::buildHub() {
  engine::GameObject& services = scene_.createObject("Services");
  hub_ = services.addComponent<PlayFabHUB>();
  playerSettings_ = services.addComponent<PlayerSettings>();
  services.addComponent<FirebaseController>();
  services.addComponent<FBController>();
  services.addComponent<AttributionController>();
  services.addComponent<DeepLinkController>();
  services.addComponent<NotificationController>();
  bootstrap_ = scene_.createObject("Bootstrap").addComponent<Bootstrap>();
  buildBalanceBar();
}

void GameSceneBuilder::buildBalanceBar() {
  // Half its height below the top edge, the centred bar sits flush with the top of the canvas.
  engine::GameObject& bar = ui::createRect(*canvas_, "BalanceBar", Anchors::stretchTop(), {0, balanceBarHeight},
                                          {0, -balanceBarHeight / 2})
                                .gameObject();
  balanceBar_ = bar;
  piggyBankImage_ =
      SceneWidgets::decoration(bar, "PiggyBank", SceneWidgets::sprite("piggy_bank_0"), {110, 99}, {GameSceneBuilder::piggyBankX, 0});
  piggyBankImage_->preserveAspect = true;
  const Balance satoshis = balance(bar, "SatoshiBalance", "satoshi", {-110, 0});
  satoshiCounter_ = satoshis.counter;
  satoshiBalanceIcon_ = satoshis.icon;
  // This pill covers 80 to 380, between the satoshi pill ending at 40 and the menu button starting
  // at 422.
  const Balance gems = balance(bar, "GemBalance", "gem", {230, 0});
  gemsCounter_ = gems.counter;
  gemBalanceIcon_ = gems.icon;
}

void GameSceneBuilder::linkHub() {
  hub_->satoshiCurrencyCounter = satoshiCounter_;
  hub_->gemsCurrencyCounter = gemsCounter_;
  for (int i = 0; i < piggyBankSpriteCount; ++i) {
    // A sprite that does not load is skipped, which shifts the later ones down. Entries are
    // appended, so linking twice would double the list.
    if (auto piggy = SceneWidgets::sprite("piggy_bank_" + std::to_string(i))) hub_->piggyBankSprites.push_back(piggy);
  }
  hub_->piggyBankImages = {piggyBankImage_};
}
