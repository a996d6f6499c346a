#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Services/AdMediation.h"

// One ad placement of the mediation SDK, named by its ad unit id. A live unit keeps itself
// loaded: it loads when first asked, retries failed loads with a growing back-off, reloads a
// while after its ad was closed, shows on request and reports the revenue of every paid ad.
class AdUnit : public engine::Component {
 public:
  static constexpr float defaultFetchNewAdTimeSeconds = 60;

  bool showingAd = false;
  std::string _androidAppLovinID = "AndroidAppLovinID";
  std::string _iOSAppLovinID = "iOSAppLovinID";
  std::string _appLovinID;
  std::int32_t retryAttempt = 0;
  bool useAppLovin = false;
  const float fetchNewAdTimeSeconds = defaultFetchNewAdTimeSeconds;
  float _cachedAdValue = 0;

  AdUnit();

  void awake() override;
  // Ends the subscriptions at once, not only when the component is freed.
  void onDestroy() override;

  virtual void initialiseAdView();
  virtual void LoadAd();
  // True when the unit started showing its ad.
  virtual bool ShowAd();
  virtual bool HasAdCached();

  // The expected revenue of the ready ad, 0 without one.
  float cachedAdValue();

  void OnAppLovinLoadedEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
  void OnAppLovinLoadFailedEvent(const std::string& adUnitId, const services::AdError& errorInfo);
  void OnAppLovinDisplayedEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
  void OnAppLovinAdFailedToDisplayEvent(const std::string& adUnitId, const services::AdError& errorInfo,
                                        const services::AdInfo& adInfo);
  void OnAppLovinClickedEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
  void OnAppLovinHiddenEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
  void OnAppLovinRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo);

 protected:
  // The ad SDK of this run, or none when the platform has no ads.
  static services::AdMediation* sdk();
  bool isMine(const std::string& adUnitId) const { return adUnitId == _appLovinID; }
  // The shared work of the full-screen kinds.
  void subscribeFullScreen(services::AdKind kind);
  void loadFullScreen(services::AdKind kind);
  bool showFullScreen(services::AdKind kind);
  bool hasFullScreenCached(services::AdKind kind) const;
  // Called after showingAd is raised and before the SDK is asked to show.
  virtual void beforeShow() {}

  // Subscribes a handler of this unit to an SDK event until the subscriptions end.
  template <class Unit, class... Args>
  void listen(engine::Event<Args...>& event, void (Unit::*handler)(Args...)) {
    Unit* unit = static_cast<Unit*>(this);
    subscriptions_.push_back(event.subscribe([unit, handler](Args... args) { (unit->*handler)(args...); }));
  }

  // Subscriptions end with the unit, so no handler of a destroyed unit runs.
  std::vector<engine::Subscription> subscriptions_;
};
