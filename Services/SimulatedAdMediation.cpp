/*
 * Plays the part of an ad SDK by keeping one Unit per ad kind and unit id and raising its events
 * from delayed tasks. A unit goes from loading to ready, and then loses its ad to a show or to
 * expiry, after which it can load again. Loads made before initialize() has taken effect are
 * answered with a failure. A shown ad goes to the presenter, whose callbacks come back as queued
 * tasks, or is timed here when there is none. No event is raised inside the call that causes it,
 * so callers may still be changing their own state when they call in.
 */
#include "Services/SimulatedAdMediation.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Services/BuildSettings.h"
#include "Services/SecretFingerprint.h"

namespace services {
namespace {

const char* formatName(AdKind kind) { return kind == AdKind::Interstitial ? "INTER" : "REWARDED"; }

// Describes a show that had no ad behind it: network and revenue keep their defaults.
AdInfo unitOnly(AdKind kind, const std::string& adUnitId) {
  AdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.adFormat = formatName(kind);
  return info;
}

}  // namespace

// With no presenter, play() times the whole ad by itself.
SimulatedAdMediation::SimulatedAdMediation() : SimulatedAdMediation(Options{}, nullptr) {}

SimulatedAdMediation::SimulatedAdMediation(Options options, std::shared_ptr<AdPresenter> presenter)
    : options_(options), presenter_(std::move(presenter)) {}

void SimulatedAdMediation::setSdkKey(const std::string& key) { sdkKey_ = key; }

void SimulatedAdMediation::setUserId(const std::string& userId) {
  engine::Log::info("ad SDK: user id " + userId);
}

void SimulatedAdMediation::initialize() {
  if (sdkKey_.empty()) {
    // The usual case on a development machine, not a fault: said once, plainly.
    engine::Log::info(std::string("ad SDK: no SDK key (") + BuildSettings::adSdkKeyVariable +
                      " is not set); the simulation runs without one");
  } else {
    engine::Log::info("ad SDK: initialising with key " + SecretFingerprint::describe(sdkKey_));
  }
  // The flag is set before the event, so a listener may call load() straight from it. An empty key
  // does not hold this back.
  later(options_.initializeLatencySeconds, [](SimulatedAdMediation& sdk) {
    sdk.initialized_ = true;
    sdk.initialized.emit(AdSdkConfiguration{.countryCode = "US"});
  });
}

void SimulatedAdMediation::load(AdKind kind, const std::string& adUnitId) {
  if (!initialized_) {
    later(0, [kind, adUnitId](SimulatedAdMediation& sdk) {
      sdk.events(kind).loadFailed.emit(adUnitId, AdError{notInitializedCode, "the SDK is not initialised"});
    });
    return;
  }
  // The key includes the kind, so one id used for both formats has two separate units.
  Unit& unit = units_[{kind, adUnitId}];
  // A repeated load raises no event of its own: the one in progress will answer, and an ad already
  // held stays as it is.
  if (unit.loading || unit.ready) return;
  unit.loading = true;
  later(options_.loadLatencySeconds,
        [kind, adUnitId](SimulatedAdMediation& sdk) { sdk.finishLoad(kind, adUnitId); });
}

void SimulatedAdMediation::finishLoad(AdKind kind, const std::string& adUnitId) {
  Unit& unit = units_[{kind, adUnitId}];
  // Cleared before either outcome is reported, so a listener that retries from loadFailed is not
  // turned away as still loading.
  unit.loading = false;
  // With a fill rate of 0.9, a draw of 0.95 gives no ad and a draw of 0.4 gives one.
  if (engine::Random::shared().value() > options_.fillRate) {
    events(kind).loadFailed.emit(adUnitId, AdError{noFillCode, "No Fill"});
    return;
  }
  unit.ready = newAd(kind, adUnitId);
  unit.loaded += 1;
  later(options_.expirySeconds,
        [kind, adUnitId, loaded = unit.loaded](SimulatedAdMediation& sdk) { sdk.expire(kind, adUnitId, loaded); });
  events(kind).loaded.emit(adUnitId, *unit.ready);
}

void SimulatedAdMediation::expire(AdKind kind, const std::string& adUnitId, int loaded) {
  Unit& unit = units_[{kind, adUnitId}];
  // The count tells this timer's ad from a later one. If ad 1 is shown and ad 2 loads before ad
  // 1's timer runs out, the timer carries 1, finds 2 and leaves the newer ad alone.
  if (!unit.ready || unit.loaded != loaded) return;
  // Emptied before the event, because load() ignores a unit that still holds an ad.
  unit.ready.reset();
  events(kind).loadFailed.emit(adUnitId, AdError{expiredCode, "the ad expired"});
}

AdInfo SimulatedAdMediation::newAd(AdKind kind, const std::string& adUnitId) const {
  // Networks report revenue as a double; drawn in double so that a set amount comes as it is.
  const double spread = std::max(0.0, options_.highestRevenue - options_.lowestRevenue);
  // By default a draw of 0.5 pays 0.0005 + 0.0195 * 0.5 = 0.01025. If the highest revenue is below
  // the lowest, the spread is 0 and the lowest is paid.
  return AdInfo{.adUnitIdentifier = adUnitId,
                .adFormat = formatName(kind),
                .networkName = networkName,
                .revenue = options_.lowestRevenue + spread * engine::Random::shared().value(),
                .revenuePrecision = "exact"};
}

bool SimulatedAdMediation::isReady(AdKind kind, const std::string& adUnitId) const {
  // Looked up with find, so that asking about an unknown unit does not create it.
  const auto found = units_.find({kind, adUnitId});
  return found != units_.end() && found->second.ready.has_value();
}

void SimulatedAdMediation::show(AdKind kind, const std::string& adUnitId) {
  const auto found = units_.find({kind, adUnitId});
  if (found == units_.end() || !found->second.ready) {
    later(0, [kind, adUnitId](SimulatedAdMediation& sdk) {
      sdk.events(kind).displayFailed.emit(adUnitId, AdError{notReadyCode, "the ad is not ready"},
                                          unitOnly(kind, adUnitId));
    });
    return;
  }
  // Taken out before anything else happens, so a second show finds nothing ready and the game may
  // load the next ad while this one plays.
  const AdInfo ad = *std::exchange(found->second.ready, std::nullopt);
  // A rate of 0 skips the draw altogether: it leaves the random sequence untouched, and a draw of
  // exactly 0 cannot fail the show.
  if (options_.displayFailureRate > 0 && engine::Random::shared().value() <= options_.displayFailureRate) {
    later(0, [kind, ad](SimulatedAdMediation& sdk) {
      sdk.events(kind).displayFailed.emit(ad.adUnitIdentifier, AdError{displayFailedCode, "the ad failed to display"},
                                          ad);
    });
    return;
  }
  later(0, [kind, ad](SimulatedAdMediation& sdk) {
    sdk.events(kind).displayed.emit(ad.adUnitIdentifier, ad);
    sdk.events(kind).revenuePaid.emit(ad.adUnitIdentifier, ad);
  });
  play(kind, ad);
}

void SimulatedAdMediation::play(AdKind kind, const AdInfo& ad) {
  // The two endings capture no SDK pointer but receive the SDK when they run, so the same
  // functions serve the timed path and the presenter's callbacks.
  const auto watched = [kind, ad](SimulatedAdMediation& sdk) {
    if (kind == AdKind::Rewarded) sdk.rewardedEvents.rewardReceived.emit(ad.adUnitIdentifier, AdReward{"coins", 1}, ad);
  };
  const auto closed = [kind, ad](SimulatedAdMediation& sdk) { sdk.events(kind).hidden.emit(ad.adUnitIdentifier, ad); };
  if (!presenter_) {
    later(timing(kind).watchSeconds, watched);
    later(timing(kind).watchSeconds, closed);
    return;
  }
  // The presenter's screen may outlive this SDK. The weak pointer expires together with self_,
  // after which its callbacks do nothing.
  const std::weak_ptr<SimulatedAdMediation*> self = self_;
  const auto onLater = [self](std::function<void(SimulatedAdMediation&)> task) {
    return [self, task] {
      if (const auto live = self.lock()) (*live)->later(0, task);
    };
  };
  presenter_->present(ad, kind, timing(kind),
                      AdPresenter::Callbacks{
                          .watched = onLater(watched),
                          .clicked = onLater([kind, ad](SimulatedAdMediation& sdk) {
                            sdk.events(kind).clicked.emit(ad.adUnitIdentifier, ad);
                          }),
                          .closed = onLater(closed),
                      });
}

AdPresenter::Timing SimulatedAdMediation::timing(AdKind kind) const {
  if (kind == AdKind::Rewarded) return {options_.rewardedSeconds, options_.rewardedClosableAfterSeconds};
  // An interstitial counts as watched at the moment it may be closed, by default 5 seconds for
  // both. A rewarded ad may be closed after 3 but is watched only after 10.
  return {options_.interstitialClosableAfterSeconds, options_.interstitialClosableAfterSeconds};
}

void SimulatedAdMediation::later(double delaySeconds, std::function<void(SimulatedAdMediation&)> task) {
  queue_.schedule(delaySeconds, [this, task = std::move(task)] { task(*this); });
}

// The banner calls only fill the interface: creating one logs a line, the setters, show and hide
// do nothing, and the layout is a default AdRect.
void SimulatedAdMediation::createBanner(const std::string& adUnitId, BannerPosition /*position*/) {
  engine::Log::debug("ad SDK: banner " + adUnitId + " created; the simulation shows no banners");
}

void SimulatedAdMediation::setBannerExtraParameter(const std::string& /*adUnitId*/, const std::string& /*key*/,
                                                   const std::string& /*value*/) {}

void SimulatedAdMediation::setBannerBackgroundColor(const std::string& /*adUnitId*/, float /*red*/, float /*green*/,
                                                    float /*blue*/, float /*alpha*/) {}

void SimulatedAdMediation::showBanner(const std::string& /*adUnitId*/) {}

void SimulatedAdMediation::hideBanner(const std::string& /*adUnitId*/) {}

AdRect SimulatedAdMediation::bannerLayout(const std::string& /*adUnitId*/) const { return {}; }

}  // namespace services
