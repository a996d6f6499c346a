/*
 * Brings the ad SDK up and then works the ad units as ordered lists. InitializeAds waits for the
 * network, restores the saved totals and starts the SDK. The SDK's initialized event then makes
 * the full-screen units subscribe before their first loads are scheduled, so no load result goes
 * unheard. Showing stops at the first unit that starts, while the value queries compare all units
 * of a list. Units report paid ads back through the increase methods, which update memory and the
 * key-value store.
 */
#include "Source/AdsManager.h"

#include <cmath>
#include <string>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/Device/NetworkReachability.h"
#include "Services/BuildSettings.h"
#include "Services/FraudDetection.h"
#include "Source/AdRevenue.h"
#include "Source/AdUnit.h"
#include "Source/AdUnitBanner.h"
#include "Source/PlayFabHUB.h"

namespace {

constexpr double offlineRetrySeconds = 30;
constexpr double firstLoadDelaySeconds = 1;
constexpr double loadSpacingSeconds = 3;

services::AdMediation* sdk() { return engine::findPlatform<services::AdMediation>(); }

// From the environment, never from the repository; empty when not set.
std::string sdkKey() {
  const auto* settings = engine::findPlatform<services::BuildSettings>();
  return settings ? settings->adSdkKey : std::string();
}

engine::KeyValueStore& store() { return engine::platform<engine::KeyValueStore>(); }

void reportToFraudDetection(const std::string& key, const std::string& value) {
  if (auto* fraudDetection = engine::findPlatform<services::FraudDetection>()) {
    fraudDetection->setValue(key, value);
  }
}

}  // namespace

AdsManager::AdsManager() { defineMethod("InitializeAds", &AdsManager::InitializeAds); }

void AdsManager::awake() { instance = this; }

// The handler captures this, so the subscription has to end with the component.
void AdsManager::onDestroy() { sdkInitialized_.reset(); }

void AdsManager::InitializeAds() {
  const auto* network = engine::findPlatform<engine::NetworkReachability>();
  // A platform without a reachability service counts as offline too, so the check repeats every 30
  // seconds.
  if (!network || !network->isReachable()) {
    invoke("InitializeAds", offlineRetrySeconds);
    return;
  }
  // Read before the SDK starts: a paid ad arriving earlier would add to 0 and then overwrite the
  // saved sum.
  adsTotalValue = store().getFloat("atv", 0);
  bannerTotalValue = store().getFloat("btv", 0);
  services::AdMediation* mediation = sdk();
  if (!mediation) {
    engine::Log::error("INITIALIZE ADS: this platform has no ad SDK; no ads are shown");
    return;
  }
  // Subscribed before initialize() so that even an immediate answer is heard. Assigning to the
  // member also replaces the subscription of an earlier call.
  sdkInitialized_ = mediation->initialized.subscribe(
      [this](const services::AdSdkConfiguration& configuration) { onSdkInitialized(configuration); });
  engine::Log::info("INITIALIZE ADS");
  mediation->setSdkKey(sdkKey());
  // The user id is empty when no PlayFabHUB is alive at this moment.
  mediation->setUserId(PlayFabHUB::instance ? PlayFabHUB::instance->playerPlayFabId : std::string());
  mediation->initialize();
}

void AdsManager::onSdkInitialized(const services::AdSdkConfiguration& /*configuration*/) {
  engine::Log::info("ADS INITIALIZED");
  initialiseAdView();
  LoadAds();
}

void AdsManager::initialiseAdView() {
  for (const auto& unit : interstitialAdUnits) {
    if (unit) unit->initialiseAdView();
  }
  for (const auto& unit : rewardedAdUnits) {
    if (unit) unit->initialiseAdView();
  }
}

void AdsManager::LoadAds() {
  if (bannerAdUnit) bannerAdUnit->LoadAd();
  scheduleFirstLoads(interstitialAdUnits);
  scheduleFirstLoads(rewardedAdUnits);
}

void AdsManager::scheduleFirstLoads(const std::vector<engine::Ref<AdUnit>>& units) {
  // The index sets the delay, so units 0, 1 and 2 load after 1, 4 and 7 seconds. An empty entry
  // keeps its slot. Both lists count from the same moment, so the first interstitial and the first
  // rewarded unit load together.
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i]) units[i]->invoke("LoadAd", firstLoadDelaySeconds + loadSpacingSeconds * static_cast<double>(i));
  }
}

engine::Ref<AdUnit> AdsManager::ShowInterstitialAd() { return showFirst(interstitialAdUnits); }

engine::Ref<AdUnit> AdsManager::ShowRewardedAd() { return showFirst(rewardedAdUnits); }

// ShowAd returns false for a unit that is not ready, and the search moves on. List order decides
// which ad is shown, not cachedAdValue, and no later unit is asked once one has started.
engine::Ref<AdUnit> AdsManager::showFirst(const std::vector<engine::Ref<AdUnit>>& units) {
  for (const auto& unit : units) {
    if (unit && unit->ShowAd()) return unit;
  }
  return nullptr;
}

bool AdsManager::HasInterstitialCached() const { return anyCached(interstitialAdUnits); }

bool AdsManager::HasRewardedCached() const { return anyCached(rewardedAdUnits); }

bool AdsManager::anyCached(const std::vector<engine::Ref<AdUnit>>& units) const {
  const services::AdMediation* mediation = sdk();
  // Units are not asked before the SDK has finished initialising.
  if (!mediation || !mediation->isInitialized()) return false;
  for (const auto& unit : units) {
    if (unit && unit->HasAdCached()) return true;
  }
  return false;
}

float AdsManager::bestInterstitialValue() const { return bestValue(interstitialAdUnits); }

float AdsManager::bestRewardedValue() const { return bestValue(rewardedAdUnits); }

float AdsManager::bestValue(const std::vector<engine::Ref<AdUnit>>& units) const {
  const services::AdMediation* mediation = sdk();
  // Starting from 0 makes 0 the answer for an empty list, for units that are not ready and for
  // negative values. Ready units worth 0.02, 0.05 and 0.01 give 0.05.
  float best = 0;
  if (!mediation || !mediation->isInitialized()) return best;
  for (const auto& unit : units) {
    if (!unit) continue;
    const float value = unit->cachedAdValue();
    if (value > best) best = value;
  }
  return best;
}

bool AdsManager::isPhysicalDevice() const {
  const services::AdMediation* mediation = sdk();
  return !mediation || mediation->isPhysicalDevice();
}

void AdsManager::increaseAdsTotalValue(float value) {
  const float total = adsTotalValue + value;
  // Two finite floats can still add up to infinity, as 3e38 + 1e38 does, so the sum is checked and
  // not just the value. A rejected sum leaves memory and the store unchanged.
  if (!std::isfinite(total)) {
    engine::Log::error("ads total " + AdRevenue::text(adsTotalValue) + " cannot grow by " + AdRevenue::text(value) +
                       "; kept as it is");
    return;
  }
  adsTotalValue = total;
  store().setFloat("atv", adsTotalValue);
  store().save();
  reportToFraudDetection("adsvalue", AdRevenue::text(adsTotalValue));
}

// Works like the full-screen total under its own key, but is not passed to fraud detection.
void AdsManager::increaseBannerTotalValue(float value) {
  const float total = bannerTotalValue + value;
  if (!std::isfinite(total)) {
    engine::Log::error("banner total " + AdRevenue::text(bannerTotalValue) + " cannot grow by " +
                       AdRevenue::text(value) + "; kept as it is");
    return;
  }
  bannerTotalValue = total;
  store().setFloat("btv", bannerTotalValue);
  store().save();
}

void AdsManager::increaseAdsCount() {
  adsCount += 1;
  // The store gets the count as a float, exact up to 2^24 = 16777216, while fraud detection gets
  // the whole number as text.
  store().setFloat("ads", static_cast<float>(adsCount));
  store().save();
  reportToFraudDetection("ads", std::to_string(adsCount));
}

services::AdRect AdsManager::getBannerRect() const {
  return bannerAdUnit ? bannerAdUnit->getBannerRect() : services::AdRect{};
}
