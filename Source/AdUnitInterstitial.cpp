/*
 * Binds the shared full-screen steps of AdUnit to the interstitial kind, so subscribing, loading,
 * showing and the ready check all address the same kind.
 */
#include "Source/AdUnitInterstitial.h"

#include "Services/AdMediation.h"

void AdUnitInterstitial::initialiseAdView() { subscribeFullScreen(services::AdKind::Interstitial); }

void AdUnitInterstitial::LoadAd() { loadFullScreen(services::AdKind::Interstitial); }

bool AdUnitInterstitial::ShowAd() { return showFullScreen(services::AdKind::Interstitial); }

bool AdUnitInterstitial::HasAdCached() { return hasFullScreenCached(services::AdKind::Interstitial); }
