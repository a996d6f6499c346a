/*
 * Creates a top-centre banner and connects it to the SDK's banner events, reusing the base
 * handlers for loading and clicks. Paid revenue goes into the manager's separate banner total,
 * without the analytics events and ad count of full-screen ads. When the banner expands, the
 * listed safe areas are refreshed.
 */
#include "Source/AdUnitBanner.h"

#include "Source/AdRevenue.h"
#include "Source/AdsManager.h"
#include "Source/UI/UISafeArea.h"

void AdUnitBanner::initialiseAdView() {
  subscriptions_.clear();
  services::AdMediation* mediation = sdk();
  if (!useAppLovin || !mediation) return;
  mediation->createBanner(_appLovinID, services::AdMediation::BannerPosition::TopCenter);
  mediation->setBannerExtraParameter(_appLovinID, "adaptive_banner", "false");
  mediation->setBannerBackgroundColor(_appLovinID, 1, 1, 1, 0);
  auto& events = mediation->bannerEvents;
  listen(events.loaded, &AdUnit::OnAppLovinLoadedEvent);
  listen(events.loadFailed, &AdUnit::OnAppLovinLoadFailedEvent);
  listen(events.clicked, &AdUnit::OnAppLovinClickedEvent);
  // Takes the place of the base revenue handler; subscribing both would also add banner revenue to
  // the full-screen total.
  listen(events.revenuePaid, &AdUnitBanner::OnBannerRevenuePaidEvent);
  listen(events.expanded, &AdUnitBanner::OnBannerExpandedEvent);
}

// The base failure handler still schedules LoadAd by name, and that retry ends here without a
// request.
void AdUnitBanner::LoadAd() {}

void AdUnitBanner::ShowBannerAd() {
  if (services::AdMediation* mediation = sdk(); useAppLovin && mediation) mediation->showBanner(_appLovinID);
}

void AdUnitBanner::HideBannerAd() {
  if (services::AdMediation* mediation = sdk(); useAppLovin && mediation) mediation->hideBanner(_appLovinID);
}

services::AdRect AdUnitBanner::getBannerRect() const {
  const services::AdMediation* mediation = sdk();
  return mediation ? mediation->bannerLayout(_appLovinID) : services::AdRect{};
}

void AdUnitBanner::OnBannerRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo) {
  if (!isMine(adUnitId)) return;
  const double revenue = AdRevenue::usable(adInfo.revenue, "paid banner of " + _appLovinID);
  AdsManager::instance.ifAlive([&](AdsManager& ads) { ads.increaseBannerTotalValue(static_cast<float>(revenue)); });
}

void AdUnitBanner::OnBannerExpandedEvent(const std::string& adUnitId, const services::AdInfo& /*adInfo*/) {
  if (!isMine(adUnitId)) return;
  for (const auto& safeArea : uiSafeAreas) {
    // Entries whose safe area is gone are skipped.
    if (safeArea) safeArea->refresh();
  }
}
