#pragma once

#include "Source/AdUnit.h"

// An interstitial placement: a full-screen ad shown between boards.
class AdUnitInterstitial : public AdUnit {
 public:
  void initialiseAdView() override;
  void LoadAd() override;
  bool ShowAd() override;
  bool HasAdCached() override;
};
