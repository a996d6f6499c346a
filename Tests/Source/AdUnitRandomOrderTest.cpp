/*
 * Puts the ad units through 300 random steps per seed and compares the outcome with records the
 * fixture keeps for itself. SetUp lists the units and subscribes to the SDK's events before
 * loading starts, so early failures are recorded too. The test then scripts the units, loads,
 * plays the steps, clears the load errors and lets the remaining events and retries run out. Only
 * then does it check that shows have ended, that failed loads were followed by new ones in time,
 * and that the manager's total and count match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"

namespace ads_test {
namespace {

using ShowEvent = testing_support::ScriptedAdMediation::ShowEvent;
using services::AdKind;

// Seconds a unit may wait between a failed load and its next one; it also sets how long the end of
// the test waits.
constexpr double longestRetry = 64;
constexpr double frame = testing_support::Harness::frameTime;

// Random play of the units on the scripted SDK: loads that fill or fail, shows whose events
// come in any order (some twice, some missing, always ending with a hide or a display
// failure), revenues that may be NaN or infinite, events for ids of no live unit, and units
// destroyed while their SDK events are still on the way.
class AdUnitRandomOrderTest : public AdsFixture, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  // The id is a copy because the pointer dangles once the unit is destroyed. Look the id up in
  // destroyed before following the pointer.
  struct Unit {
    AdUnit* unit;
    AdKind kind;
    std::string id;
  };

  void SetUp() override {
    loadAdsScene();
    for (AdUnit* unit : interstitials) units.push_back({unit, AdKind::Interstitial, unit->_appLovinID});
    for (AdUnit* unit : rewarded) units.push_back({unit, AdKind::Rewarded, unit->_appLovinID});
    listen(AdKind::Interstitial);
    listen(AdKind::Rewarded);
  }

  void listen(AdKind kind) {
    auto& events = sdk->events(kind);
    subscriptions.push_back(events.revenuePaid.subscribe([this, kind](const std::string& id, const services::AdInfo& ad) {
      if (!alive(kind, id)) return;
      // An ad with NaN or infinite revenue still counts as paid; it just adds nothing to the
      // total. The sum is kept as a float, like the manager's.
      ++paidAds;
      if (std::isfinite(ad.revenue)) expectedTotal += static_cast<float>(ad.revenue);
    }));
    subscriptions.push_back(events.loadFailed.subscribe([this, kind](const std::string& id, const services::AdError&) {
      if (alive(kind, id)) failures.push_back({id, engine::Time::time()});
    }));
  }

  // The kind has to match as well: an interstitial's id arriving with a rewarded event belongs to
  // no live unit.
  bool alive(AdKind kind, const std::string& id) const {
    for (const Unit& unit : units) {
      if (unit.kind == kind && unit.id == id) return !destroyed.contains(id);
    }
    return false;
  }

  // Of ten equal chances one gives NaN, one infinity and one zero; the other seven give an amount
  // below 0.05.
  double randomRevenue() {
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
      case 0: return std::numeric_limits<double>::quiet_NaN();
      case 1: return std::numeric_limits<double>::infinity();
      case 2: return 0;
      default: return std::uniform_real_distribution<double>(0, 0.05)(random);
    }
  }

  std::vector<ShowEvent> randomShowOrder() {
    std::vector<ShowEvent> order;
    const int extra = std::uniform_int_distribution<int>(0, 4)(random);
    for (int i = 0; i < extra; ++i) order.push_back(static_cast<ShowEvent>(std::uniform_int_distribution<int>(0, 3)(random)));
    // The hide goes in at a random place, so further events may follow it. With two extra events
    // it lands at position 0, 1 or 2. Without it a show might have no end, and the unit would be
    // left showing.
    order.insert(order.begin() + std::uniform_int_distribution<std::size_t>(0, order.size())(random), ShowEvent::Hidden);
    return order;
  }

  void rescript(const Unit& unit) {
    auto& script = sdk->script(unit.id);
    script.revenue = randomRevenue();
    script.displayFailure = chance(0.15);
    script.showEvents = randomShowOrder();
    if (chance(0.3)) {
      script.loadError = services::AdError{204, "No Fill"};
    } else {
      script.loadError.reset();
    }
  }

  // An event for an id no live unit of that kind has: another kind's, a destroyed one's, none.
  void strayEvent() {
    const Unit& unit = pick();
    const AdKind kind = chance(0.5) ? unit.kind : (unit.kind == AdKind::Interstitial ? AdKind::Rewarded : AdKind::Interstitial);
    const std::string id = chance(0.3) ? "no-such-unit" : unit.id;
    // The draw may hit a live unit after all; such an event would be a genuine one, so it is
    // dropped.
    if (alive(kind, id)) return;
    services::AdInfo ad{id, "INTER", "Stray", randomRevenue(), "exact"};
    auto& events = sdk->events(kind);
    switch (std::uniform_int_distribution<int>(0, 6)(random)) {
      case 0: events.loaded.emit(id, ad); break;
      case 1: events.loadFailed.emit(id, services::AdError{1, "stray"}); break;
      case 2: events.displayed.emit(id, ad); break;
      case 3: events.hidden.emit(id, ad); break;
      case 4: events.displayFailed.emit(id, services::AdError{2, "stray"}, ad); break;
      case 5: events.rewardReceived.emit(id, {"coins", 1}, ad); break;
      default: events.revenuePaid.emit(id, ad); break;
    }
  }

  void step() {
    // Destroyed units can be picked too, which is how strayEvent() gets their ids.
    const Unit& unit = pick();
    // Three chances in ten each go to a new script, a show and a stray event. The last one
    // destroys a unit, but just one time in five and for two units at most, so some survive to be
    // checked.
    const int action = std::uniform_int_distribution<int>(0, 9)(random);
    if (action < 3) {
      rescript(unit);
    } else if (action < 6) {
      // The lookup in destroyed comes first because it guards the pointer used after it.
      if (!destroyed.contains(unit.id) && !unit.unit->showingAd && unit.unit->ShowAd()) ++shows;
    } else if (action < 9) {
      strayEvent();
    } else if (destroyed.size() < 2 && !destroyed.contains(unit.id) && chance(0.2)) {
      // Marked before the destruction, so an event that arrives during it already counts as one
      // for a dead unit.
      destroyed.insert(unit.id);
      engine::GameObject::destroy(&unit.unit->gameObject());
    }
    harness.advance(std::uniform_real_distribution<double>(frame, 5)(random));
  }

  const Unit& pick() { return units[std::uniform_int_distribution<std::size_t>(0, units.size() - 1)(random)]; }
  bool chance(double p) { return std::bernoulli_distribution(p)(random); }

  // The next load a unit asked for after the given time, or infinity.
  double nextLoadAfter(const std::string& id, double time) const {
    // Returning the first match relies on the load times being in ascending order.
    for (const double at : sdk->loadTimes(id)) {
      if (at > time) return at;
    }
    return std::numeric_limits<double>::infinity();
  }

  // Seeded from the test's parameter, so a failing seed can be run again with the same draws.
  std::mt19937 random{GetParam()};
  std::vector<Unit> units;
  std::set<std::string> destroyed;
  std::vector<engine::Subscription> subscriptions;
  std::vector<std::pair<std::string, double>> failures;
  float expectedTotal = 0;
  int paidAds = 0;
  int shows = 0;
};

TEST_P(AdUnitRandomOrderTest, ShowsEndRetriesStayBoundedAndOnlyLiveUnitsCountFiniteRevenue) {
  for (const Unit& unit : units) rescript(unit);
  startAndLoad();
  for (int i = 0; i < 300; ++i) step();
  // Every show's last events arrive and every pending retry gets its turn.
  for (const Unit& unit : units) sdk->script(unit.id).loadError.reset();
  // Failures after this moment are left out of the check below, since their retry may fall after
  // the end of the test.
  const double settledFrom = engine::Time::time();
  harness.advance(longestRetry + 2);

  // Guards against a run in which nothing was shown and the checks below would prove little.
  EXPECT_GT(shows, 0);
  for (const Unit& unit : units) {
    if (destroyed.contains(unit.id)) continue;
    EXPECT_FALSE(unit.unit->showingAd) << unit.id << " still shows";
  }
  for (const auto& [id, at] : failures) {
    if (destroyed.contains(id) || at > settledFrom) continue;
    // A failure without any later load gives infinity here and so fails too. Two frames of slack
    // allow for timers that fire on frame boundaries.
    EXPECT_LE(nextLoadAfter(id, at) - at, longestRetry + 2 * frame) << id << " failed at " << at;
  }
  EXPECT_FLOAT_EQ(manager->adsTotalValue, expectedTotal);
  EXPECT_EQ(manager->adsCount, paidAds);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AdUnitRandomOrderTest, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                           return "seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace ads_test
