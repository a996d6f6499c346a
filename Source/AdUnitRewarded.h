#pragma once

#include <string>

#include "Services/AdMediation.h"
#include "Source/AdUnit.h"

// A rewarded placement: a full-screen ad that grants its reward when watched to its end.
class AdUnitRewarded : public AdUnit {
 public:
  bool rewardGranted = false;

  void initialiseAdView() override;
  void LoadAd() override;
  bool ShowAd() override;
  bool HasAdCached() override;

  void OnAppLovinReceivedRewardedEvent(const std::string& adUnitId, const services::AdReward& reward,
                                       const services::AdInfo& adInfo);

 protected:
  void beforeShow() override;
};
