/*
 * Adds a reward flag to the shared full-screen cycle: showing lowers it, and the SDK's reward
 * event for this unit raises it.
 */
#include "Source/AdUnitRewarded.h"

#include "Engine/Core/Log.h"

void AdUnitRewarded::initialiseAdView() {
  subscribeFullScreen(services::AdKind::Rewarded);
  // An empty list means ads are off or no SDK exists, so sdk() may be dereferenced below.
  if (subscriptions_.empty()) return;
  listen(sdk()->rewardedEvents.rewardReceived, &AdUnitRewarded::OnAppLovinReceivedRewardedEvent);
}

void AdUnitRewarded::LoadAd() {
  engine::Log::debug("LOAD REWARDED AD: " + _appLovinID);
  loadFullScreen(services::AdKind::Rewarded);
}

bool AdUnitRewarded::ShowAd() { return showFullScreen(services::AdKind::Rewarded); }

bool AdUnitRewarded::HasAdCached() { return hasFullScreenCached(services::AdKind::Rewarded); }

void AdUnitRewarded::OnAppLovinReceivedRewardedEvent(const std::string& adUnitId, const services::AdReward& /*reward*/,
                                                     const services::AdInfo& /*adInfo*/) {
  if (!isMine(adUnitId)) return;
  rewardGranted = true;
}

// Clears the previous ad's reward before the SDK can report a new one.
void AdUnitRewarded::beforeShow() { rewardGranted = false; }
