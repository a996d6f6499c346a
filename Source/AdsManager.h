#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Services/AdMediation.h"

class AdUnit;
class AdUnitBanner;

// The advertising manager: starts the ad SDK once the device is online, wires up and first
// loads the ad units when the SDK is ready, shows ads on request, answers what is ready and
// what it is worth, and keeps the revenue totals that every server request carries.
class AdsManager : public engine::Component {
 public:
  static inline engine::Ref<AdsManager> instance;

  engine::Ref<AdUnitBanner> bannerAdUnit;
  // In the order units are tried for showing and first loaded.
  std::vector<engine::Ref<AdUnit>> rewardedAdUnits;
  std::vector<engine::Ref<AdUnit>> interstitialAdUnits;
  float adsTotalValue = 0;
  float bannerTotalValue = 0;
  // Paid full-screen ads since this component was created.
  std::int32_t adsCount = 0;
  bool bannerAdsEnabled = true;

  AdsManager();

  void awake() override;
  // Ends the subscription at once, not only when the component is freed.
  void onDestroy() override;

  void InitializeAds();
  void initialiseAdView();
  void LoadAds();

  // The unit that started showing, or none.
  engine::Ref<AdUnit> ShowInterstitialAd();
  engine::Ref<AdUnit> ShowRewardedAd();
  bool HasInterstitialCached() const;
  bool HasRewardedCached() const;
  float bestInterstitialValue() const;
  float bestRewardedValue() const;
  // True when the SDK reports the app runs on a physical device; true without an SDK.
  bool isPhysicalDevice() const;

  void increaseAdsTotalValue(float value);
  void increaseBannerTotalValue(float value);
  void increaseAdsCount();

  void setBannerAdsEnabled(bool enabled) { bannerAdsEnabled = enabled; }
  bool getBannerAdsEnabled() const { return bannerAdsEnabled; }
  services::AdRect getBannerRect() const;

 private:
  void onSdkInitialized(const services::AdSdkConfiguration& configuration);
  static engine::Ref<AdUnit> showFirst(const std::vector<engine::Ref<AdUnit>>& units);
  bool anyCached(const std::vector<engine::Ref<AdUnit>>& units) const;
  float bestValue(const std::vector<engine::Ref<AdUnit>>& units) const;
  void scheduleFirstLoads(const std::vector<engine::Ref<AdUnit>>& units);

  engine::Subscription sdkInitialized_;
};
