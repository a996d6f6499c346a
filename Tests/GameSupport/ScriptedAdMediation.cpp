/*
 * Stands in for an ad SDK in tests, turning per-unit scripts into events on a game time queue. A
 * load puts the filled ad into ready_ and a show takes it out, so one load serves at most one
 * show. A load reads its script when the queued answer runs, while a show reads it during the
 * call. Both record the call first, whatever comes of it.
 */
#include "GameSupport/ScriptedAdMediation.h"

#include "Engine/Core/Time.h"

namespace testing_support {
services::AdInfo ScriptedAdMediation::adFor(services::AdKind kind, const std::string& adUnitId) {
  // script() adds a default entry for a unit it has not seen, so the lookup works for any id but
  // keeps this method from being const.
  const UnitScript& unit = script(adUnitId);
  return services::AdInfo{.adUnitIdentifier = adUnitId,
                          .adFormat = kind == services::AdKind::Interstitial ? "INTER" : "REWARDED",
                          .networkName = unit.networkName,
                          .revenue = unit.revenue,
                          .revenuePrecision = "exact"};
}

void ScriptedAdMediation::initialize() {
  initializeCalls += 1;
  if (!answerInitialize) return;
  queue_.schedule(0, [this] {
    initialised = true;
    initialized.emit(services::AdSdkConfiguration{});
  });
}

void ScriptedAdMediation::load(services::AdKind kind, const std::string& adUnitId) {
  loads.push_back({kind, adUnitId, engine::Time::time()});
  queue_.schedule(0, [this, kind, adUnitId] {
    const UnitScript& unit = script(adUnitId);
    // A failed load leaves ready_ alone, so an ad from an earlier load of the same unit can still
    // be shown.
    if (unit.loadError) {
      events(kind).loadFailed.emit(adUnitId, *unit.loadError);
      return;
    }
    const services::AdInfo ad = adFor(kind, adUnitId);
    // Stored before the event goes out, so a handler of loaded already finds the unit ready. A
    // second load replaces the ad; ads do not pile up.
    ready_[{kind, adUnitId}] = ad;
    events(kind).loaded.emit(adUnitId, ad);
  });
}

bool ScriptedAdMediation::isReady(services::AdKind kind, const std::string& adUnitId) const {
  return ready_.contains({kind, adUnitId});
}

void ScriptedAdMediation::show(services::AdKind kind, const std::string& adUnitId) {
  shows.push_back({kind, adUnitId, engine::Time::time()});
  const auto found = ready_.find({kind, adUnitId});
  if (found == ready_.end() || script(adUnitId).displayFailure) {
    // A failed show uses its ad up too.
    if (found != ready_.end()) ready_.erase(found);
    const services::AdInfo ad = adFor(kind, adUnitId);
    queue_.schedule(0, [this, kind, adUnitId, ad] {
      events(kind).displayFailed.emit(adUnitId, services::AdError{-23, "cannot display"}, ad);
    });
    return;
  }
  const services::AdInfo ad = found->second;
  // Removed before any event is emitted, so handlers see the unit as not ready.
  ready_.erase(found);
  if (answerShowInsideTheCall) {
    for (const ShowEvent event : script(adUnitId).showEvents) emitShowEvent(kind, event, ad);
    return;
  }
  // The events are passed by value, so changing the script later does not alter a show in
  // progress.
  playFrom(kind, script(adUnitId).showEvents, 0, ad);
}

void ScriptedAdMediation::playFrom(services::AdKind kind, std::vector<ShowEvent> order, std::size_t next,
                                   services::AdInfo ad) {
  if (next >= order.size()) return;
  queue_.schedule(0, [this, kind, order, next, ad] {
    emitShowEvent(kind, order[next], ad);
    playFrom(kind, order, next + 1, ad);
  });
}

void ScriptedAdMediation::emitShowEvent(services::AdKind kind, ShowEvent event, const services::AdInfo& ad) {
  auto& kindEvents = events(kind);
  switch (event) {
    case ShowEvent::Displayed:
      kindEvents.displayed.emit(ad.adUnitIdentifier, ad);
      break;
    case ShowEvent::RevenuePaid:
      kindEvents.revenuePaid.emit(ad.adUnitIdentifier, ad);
      break;
    case ShowEvent::RewardReceived:
      // An interstitial with the default script emits three events, yet the skipped reward still
      // takes its turn in playFrom.
      if (kind == services::AdKind::Rewarded) kindEvents.rewardReceived.emit(ad.adUnitIdentifier, {"coins", 1}, ad);
      break;
    case ShowEvent::Hidden:
      kindEvents.hidden.emit(ad.adUnitIdentifier, ad);
      break;
  }
}

std::vector<double> ScriptedAdMediation::loadTimes(const std::string& adUnitId) const {
  std::vector<double> times;
  for (const Call& call : loads) {
    if (call.adUnitId == adUnitId) times.push_back(call.time);
  }
  return times;
}

}  // namespace testing_support
