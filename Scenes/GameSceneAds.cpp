/*
 * Creates the ads manager and hangs its units below the same object, each with an id for either
 * platform. The manager is added first because the loops append to its lists.
 */
#include <string>

#include "Scenes/GameSceneBuilder.h"
#include "Source/AdUnit.h"
#include "Source/AdUnitBanner.h"
#include "Source/AdUnitInterstitial.h"
#include "Source/AdUnitRewarded.h"
#include "Source/AdsManager.h"

namespace {

constexpr int interstitialUnitCount = 3;
constexpr int rewardedUnitCount = 2;

// The name becomes both the child object's name and the end of its two ids, so the first
// interstitial gets "mahjong-android-interstitial-1". Renaming a unit therefore changes its ids.
template <class Unit>
Unit& adUnit(engine::GameObject& ads, const std::string& name, bool live) {
  auto& unit = ads.createChild(name).addComponent<Unit>();
  unit._androidAppLovinID = "mahjong-android-" + name;
  unit._iOSAppLovinID = "mahjong-ios-" + name;
  unit.useAppLovin = live;
  return unit;
}

}  // namespace

void GameSceneBuilder::buildAds() {
  engine::GameObject& ads = scene_.createObject("Ads");
  adsManager_ = ads.addComponent<AdsManager>();
  for (int i = 1; i <= interstitialUnitCount; ++i) {
    adsManager_->interstitialAdUnits.push_back(
        adUnit<AdUnitInterstitial>(ads, "interstitial-" + std::to_string(i), true));
  }
  for (int i = 1; i <= rewardedUnitCount; ++i) {
    adsManager_->rewardedAdUnits.push_back(adUnit<AdUnitRewarded>(ads, "rewarded-" + std::to_string(i), true));
  }
  // Present but never started.
  adsManager_->bannerAdUnit = adUnit<AdUnitBanner>(ads, "banner", false);
}
