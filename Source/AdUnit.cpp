/*
 * Runs the load, show, retry and revenue cycle of an ad placement on the mediation SDK's events.
 * Derived units subscribe through subscribeFullScreen and pass their ad kind to the shared
 * helpers; the handlers then drive the cycle by calling or scheduling the virtual LoadAd. The
 * SDK's events are shared by all units of a kind, so handlers that act first compare the ad unit
 * id. Paid revenue goes to AdsManager, PlayFabHUB and FirebaseController, each skipped when it is
 * not alive.
 */
#include "Source/AdUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Source/AdRevenue.h"
#include "Source/AdsManager.h"
#include "Source/FirebaseController.h"
#include "Source/PlayFabHUB.h"

namespace {

// Caps the exponent of the retry delay: 2 to the power of 6 makes 64 seconds the longest wait.
constexpr int longestBackOffPower = 6;

}  // namespace

AdUnit::AdUnit() {
  // Registers the name that the invoke calls below use. The lambda calls the virtual method, so a
  // delayed load reaches the derived unit's override.
  defineMethod("LoadAd", [this] { LoadAd(); });
}

// This build is the Android one.
void AdUnit::awake() { _appLovinID = _androidAppLovinID; }

void AdUnit::onDestroy() { subscriptions_.clear(); }

void AdUnit::initialiseAdView() { engine::Log::info("oops initialise"); }

void AdUnit::LoadAd() { engine::Log::info("oops loadad"); }

bool AdUnit::ShowAd() {
  engine::Log::info("oops showad");
  return false;
}

bool AdUnit::HasAdCached() { return false; }

// The stored value outlives the ad it came from, so it counts only while an ad is ready. Units
// that keep the base HasAdCached always answer 0.
float AdUnit::cachedAdValue() { return HasAdCached() ? _cachedAdValue : 0; }

services::AdMediation* AdUnit::sdk() { return engine::findPlatform<services::AdMediation>(); }

void AdUnit::subscribeFullScreen(services::AdKind kind) {
  // Dropping old subscriptions first keeps a second initialisation from handling each event twice.
  // When ads are off or there is no SDK, the list stays empty, which callers can test.
  subscriptions_.clear();
  if (!useAppLovin) return;
  services::AdMediation* mediation = sdk();
  if (!mediation) return;
  auto& events = mediation->events(kind);
  listen(events.loaded, &AdUnit::OnAppLovinLoadedEvent);
  listen(events.loadFailed, &AdUnit::OnAppLovinLoadFailedEvent);
  listen(events.displayed, &AdUnit::OnAppLovinDisplayedEvent);
  listen(events.clicked, &AdUnit::OnAppLovinClickedEvent);
  listen(events.hidden, &AdUnit::OnAppLovinHiddenEvent);
  listen(events.displayFailed, &AdUnit::OnAppLovinAdFailedToDisplayEvent);
  listen(events.revenuePaid, &AdUnit::OnAppLovinRevenuePaidEvent);
}

void AdUnit::loadFullScreen(services::AdKind kind) {
  // A ready ad is kept, so a repeated or delayed LoadAd does not request another one over it.
  if (!useAppLovin || hasFullScreenCached(kind)) return;
  if (services::AdMediation* mediation = sdk()) mediation->load(kind, _appLovinID);
}

bool AdUnit::showFullScreen(services::AdKind kind) {
  if (!useAppLovin || !hasFullScreenCached(kind)) return false;
  // Raised first: whatever the SDK reports from here on must not be overwritten.
  showingAd = true;
  beforeShow();
  // Needs no null check: hasFullScreenCached above is true only when the SDK exists.
  sdk()->show(kind, _appLovinID);
  return true;
}

bool AdUnit::hasFullScreenCached(services::AdKind kind) const {
  const services::AdMediation* mediation = sdk();
  return useAppLovin && mediation && mediation->isReady(kind, _appLovinID);
}

void AdUnit::OnAppLovinLoadedEvent(const std::string& adUnitId, const services::AdInfo& adInfo) {
  if (!isMine(adUnitId)) return;
  _cachedAdValue = AdRevenue::usable(adInfo.revenue, "loaded ad of " + _appLovinID);
  engine::Log::info("AD LOADED: " + _appLovinID + " VALUE " + AdRevenue::text(_cachedAdValue));
  // A successful load ends the run of failures, so the next failure waits 2 seconds again.
  retryAttempt = 0;
  PlayFabHUB::instance.ifAlive(&PlayFabHUB::refreshIconClientStatus);
}

void AdUnit::OnAppLovinLoadFailedEvent(const std::string& adUnitId, const services::AdError& errorInfo) {
  if (!isMine(adUnitId)) return;
  // An ad network with no ad to fill is an everyday answer, not a fault of the game.
  engine::Log::info("APPLOVIN AD FAILED EVENT: " + gameObject().name() + " " + _appLovinID + " " + adUnitId + " " +
                    errorInfo.text());
  // Saturates far beyond the longest wait, so endless failures never overflow it.
  if (retryAttempt < std::numeric_limits<std::int32_t>::max()) retryAttempt += 1;
  // The counter was raised just before, so failures in a row wait 2, 4, 8, 16, 32 and then 64
  // seconds, and stay at 64.
  invoke("LoadAd", std::exp2(std::min(longestBackOffPower, retryAttempt)));
}

void AdUnit::OnAppLovinDisplayedEvent(const std::string& /*adUnitId*/, const services::AdInfo& /*adInfo*/) {}

void AdUnit::OnAppLovinAdFailedToDisplayEvent(const std::string& adUnitId, const services::AdError& errorInfo,
                                              const services::AdInfo& /*adInfo*/) {
  if (!isMine(adUnitId)) return;
  engine::Log::error("ad of " + _appLovinID + " failed to display: " + errorInfo.text());
  LoadAd();
  showingAd = false;
}

void AdUnit::OnAppLovinClickedEvent(const std::string& /*adUnitId*/, const services::AdInfo& /*adInfo*/) {}

void AdUnit::OnAppLovinHiddenEvent(const std::string& adUnitId, const services::AdInfo& /*adInfo*/) {
  if (!isMine(adUnitId)) return;
  // The next ad is requested a full 60 seconds after closing, while showingAd drops at once.
  invoke("LoadAd", fetchNewAdTimeSeconds);
  showingAd = false;
}

void AdUnit::OnAppLovinRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo) {
  if (!isMine(adUnitId)) return;
  const double revenue = AdRevenue::usable(adInfo.revenue, "paid ad of " + _appLovinID);
  AdsManager::instance.ifAlive([&](AdsManager& ads) { ads.increaseAdsTotalValue(static_cast<float>(revenue)); });
  // Both reports get a value of at least 0, so a revenue of -1 is reported as 0.
  const double reported = std::max(revenue, 0.0);
  engine::Json eventData = engine::Json::object();
  eventData["mediator"] = "applovin";
  eventData["network"] = adInfo.networkName;
  // This event carries whole micro-dollars, while the Firebase event below carries the same
  // revenue in dollars.
  eventData["value"] = AdRevenue::microDollars(reported);
  eventData["precision"] = adInfo.revenuePrecision;
  eventData["format"] = adInfo.adFormat;
  PlayFabHUB::instance.ifAlive([&](PlayFabHUB& hub) { hub.sendAnalyticsEvent("AD_CLOSE", std::move(eventData)); });
  FirebaseController::instance.ifAlive([&](FirebaseController& analytics) {
    analytics.logEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                         {"ad_source", adInfo.networkName},
                                         {"ad_unit_name", adInfo.adUnitIdentifier},
                                         {"ad_format", adInfo.adFormat},
                                         {"value", reported},
                                         {"currency", std::string("USD")}});
  });
  AdsManager::instance.ifAlive(&AdsManager::increaseAdsCount);
}
