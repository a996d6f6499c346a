#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Services/AdMediation.h"
#include "Services/AdPresenter.h"
#include "Services/GameTimeQueue.h"

namespace services {

// Stands in for the ad mediation SDK as a real one behaves: ads load after a latency with a fill
// rate and an expected revenue, a loaded ad that is not shown in time expires (reported as a
// failed load, so that the game loads again), and a share of shows fail to display. A shown ad
// is put on screen by the presenter: a rewarded ad grants its reward once watched to its end
// and may be closed without it a few seconds in; an interstitial may be closed after its own
// few seconds. Without a presenter an ad is watched to its end and closes by itself. Times are
// game time, draws come from the engine's seeded random source, and all events come on later
// frames.
class SimulatedAdMediation : public AdMediation {
 public:
  struct Options {
    double initializeLatencySeconds = 0.5;
    double loadLatencySeconds = 1.5;
    // The share of loads that get an ad, 0 to 1.
    double fillRate = 0.9;
    double lowestRevenue = 0.0005;
    double highestRevenue = 0.02;
    // A rewarded ad's length, at whose end the reward comes.
    double rewardedSeconds = 10;
    double rewardedClosableAfterSeconds = 3;
    double interstitialClosableAfterSeconds = 5;
    // The share of shows that fail to display, 0 to 1; a failed show uses its ad up.
    double displayFailureRate = 0.03;
    // How long a loaded ad keeps.
    double expirySeconds = 30 * 60;
    bool physicalDevice = true;
  };

  static constexpr int noFillCode = 204;
  static constexpr int notInitializedCode = -1;
  static constexpr int notReadyCode = -23;
  static constexpr int displayFailedCode = -4205;
  static constexpr int expiredCode = -5603;
  static constexpr const char* networkName = "Simulated Network";

  SimulatedAdMediation();
  SimulatedAdMediation(Options options, std::shared_ptr<AdPresenter> presenter);

  Options& options() { return options_; }

  void setSdkKey(const std::string& key) override;
  void setUserId(const std::string& userId) override;
  void initialize() override;
  bool isInitialized() const override { return initialized_; }
  bool isPhysicalDevice() const override { return options_.physicalDevice; }

  void load(AdKind kind, const std::string& adUnitId) override;
  bool isReady(AdKind kind, const std::string& adUnitId) const override;
  void show(AdKind kind, const std::string& adUnitId) override;

  void createBanner(const std::string& adUnitId, BannerPosition position) override;
  void setBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
  void setBannerBackgroundColor(const std::string& adUnitId, float red, float green, float blue, float alpha) override;
  void showBanner(const std::string& adUnitId) override;
  void hideBanner(const std::string& adUnitId) override;
  AdRect bannerLayout(const std::string& adUnitId) const override;

 private:
  using UnitKey = std::pair<AdKind, std::string>;
  struct Unit {
    bool loading = false;
    std::optional<AdInfo> ready;
    // Counts the unit's loaded ads, so that an expiry finds the ad it was set for.
    int loaded = 0;
  };

  void finishLoad(AdKind kind, const std::string& adUnitId);
  void expire(AdKind kind, const std::string& adUnitId, int loaded);
  AdPresenter::Timing timing(AdKind kind) const;
  AdInfo newAd(AdKind kind, const std::string& adUnitId) const;
  void play(AdKind kind, const AdInfo& ad);
  // Runs the task on a later frame unless this SDK is gone by then.
  void later(double delaySeconds, std::function<void(SimulatedAdMediation&)> task);

  Options options_;
  std::shared_ptr<AdPresenter> presenter_;
  std::string sdkKey_;
  bool initialized_ = false;
  std::map<UnitKey, Unit> units_;
  GameTimeQueue queue_;
  std::shared_ptr<SimulatedAdMediation*> self_ = std::make_shared<SimulatedAdMediation*>(this);
};

}  // namespace services
