#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "GameSupport/ScriptedAdMediation.h"
#include "PlayFabHUBFixture.h"
#include "Services/AdMediation.h"
#include "Source/AdUnit.h"
#include "Source/AdUnitInterstitial.h"
#include "Source/AdUnitRewarded.h"
#include "Source/AdsManager.h"

namespace ads_test {

// The hub's small scene with the ads manager and its units on the scripted ad SDK: three
// interstitial units "i1" to "i3" and two rewarded units "r1" and "r2", all live.
class AdsFixture : public hub_test::PlayFabHUBFixture {
 protected:
  static constexpr int interstitialCount = 3;
  static constexpr int rewardedCount = 2;

  AdsFixture() { harness.engine().provide<services::AdMediation>(sdk); }

  void loadAdsScene() {
    interstitials.clear();
    rewarded.clear();
    loadHubScene([this](PlayFabHUB&, engine::GameObject& canvas) {
      engine::GameObject& ads = canvas.createChild("Ads");
      manager = &ads.addComponent<AdsManager>();
      for (int i = 1; i <= interstitialCount; ++i) {
        interstitials.push_back(&addUnit<AdUnitInterstitial>(ads, "i" + std::to_string(i)));
        manager->interstitialAdUnits.push_back(interstitials.back());
      }
      for (int i = 1; i <= rewardedCount; ++i) {
        rewarded.push_back(&addUnit<AdUnitRewarded>(ads, "r" + std::to_string(i)));
        manager->rewardedAdUnits.push_back(rewarded.back());
      }
    });
  }

  // Starts the ads and steps until the SDK's initialised event has been handled.
  void startAds() {
    manager->InitializeAds();
    ASSERT_TRUE(harness.runUntil([&] { return sdk->initialised; }));
    initialisedAt = engine::Time::time();
  }

  // Starts the ads and steps past every unit's first load.
  void startAndLoad() {
    startAds();
    harness.advance(8);
  }

  // Shows the unit's ad and steps until it has left the screen.
  void watch(AdUnit& unit) {
    ASSERT_TRUE(unit.ShowAd());
    ASSERT_TRUE(harness.runUntil([&] { return !unit.showingAd; }));
  }

  std::vector<engine::Json> adCloseEvents() const {
    std::vector<engine::Json> found;
    for (const auto& request : backend.requests()) {
      if (request.functionName() == "CLIENT_EVENT_AD_CLOSE") found.push_back(request.functionParameter());
    }
    return found;
  }

  std::shared_ptr<testing_support::ScriptedAdMediation> sdk = std::make_shared<testing_support::ScriptedAdMediation>();
  AdsManager* manager = nullptr;
  std::vector<AdUnitInterstitial*> interstitials;
  std::vector<AdUnitRewarded*> rewarded;
  double initialisedAt = 0;

 private:
  template <class Unit>
  static Unit& addUnit(engine::GameObject& ads, const std::string& id) {
    auto& unit = ads.createChild("Unit " + id).addComponent<Unit>();
    unit._androidAppLovinID = id;
    unit.useAppLovin = true;
    return unit;
  }
};

}  // namespace ads_test
