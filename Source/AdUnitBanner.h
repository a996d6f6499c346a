#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Services/AdMediation.h"
#include "Source/AdUnit.h"

class UISafeArea;

// A banner placement. The game never starts it: the manager neither initialises nor shows it,
// and loading it does nothing.
class AdUnitBanner : public AdUnit {
 public:
  std::vector<engine::Ref<UISafeArea>> uiSafeAreas;

  void initialiseAdView() override;
  void LoadAd() override;

  void ShowBannerAd();
  void HideBannerAd();
  services::AdRect getBannerRect() const;

  void OnBannerRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
  void OnBannerExpandedEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
};
