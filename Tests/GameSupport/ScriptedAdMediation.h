#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Services/AdMediation.h"
#include "Services/GameTimeQueue.h"

namespace testing_support {

// An ad SDK that tests script per ad unit id: whether a load fills or fails, the revenue of
// the ad, what a show does and in which order its events come. Every event comes on a later
// frame: a load answers on the next frame, and the events of a show come one per frame.
// Every call is recorded with the game time it was made at.
class ScriptedAdMediation : public services::AdMediation {
 public:
  enum class ShowEvent { Displayed, RevenuePaid, RewardReceived, Hidden };

  struct UnitScript {
    // A load fails with this error instead of filling.
    std::optional<services::AdError> loadError;
    double revenue = 0.001;
    std::string networkName = "ScriptedNetwork";
    // A show fails to display even with an ad ready.
    bool displayFailure = false;
    std::vector<ShowEvent> showEvents = {ShowEvent::Displayed, ShowEvent::RevenuePaid, ShowEvent::RewardReceived,
                                         ShowEvent::Hidden};
  };
  struct Call {
    services::AdKind kind;
    std::string adUnitId;
    double time;
  };

  // A script for one unit id; units without one fill with the defaults.
  UnitScript& script(const std::string& adUnitId) { return scripts_[adUnitId]; }
  // The unit's next loaded ad, with the unit's script as it stands now.
  services::AdInfo adFor(services::AdKind kind, const std::string& adUnitId);

  void setSdkKey(const std::string& key) override { sdkKey = key; }
  void setUserId(const std::string& id) override { userId = id; }
  void initialize() override;
  bool isInitialized() const override { return initialised; }
  bool isPhysicalDevice() const override { return true; }
  void load(services::AdKind kind, const std::string& adUnitId) override;
  bool isReady(services::AdKind kind, const std::string& adUnitId) const override;
  void show(services::AdKind kind, const std::string& adUnitId) override;

  void createBanner(const std::string&, BannerPosition) override {}
  void setBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void setBannerBackgroundColor(const std::string&, float, float, float, float) override {}
  void showBanner(const std::string&) override {}
  void hideBanner(const std::string&) override {}
  services::AdRect bannerLayout(const std::string&) const override { return {}; }

  // Loads asked for by this unit id, in order.
  std::vector<double> loadTimes(const std::string& adUnitId) const;

  std::string sdkKey;
  std::string userId;
  int initializeCalls = 0;
  // Answering initialise is left to the test when false.
  bool answerInitialize = true;
  bool initialised = false;
  // Breaks the SDK's promise: a show's events all come inside the show call.
  bool answerShowInsideTheCall = false;
  std::vector<Call> loads;
  std::vector<Call> shows;

 private:
  // The show's events from the given one on, one per frame.
  void playFrom(services::AdKind kind, std::vector<ShowEvent> order, std::size_t next, services::AdInfo ad);
  void emitShowEvent(services::AdKind kind, ShowEvent event, const services::AdInfo& ad);

  std::map<std::string, UnitScript> scripts_;
  std::map<std::pair<services::AdKind, std::string>, services::AdInfo> ready_;
  services::GameTimeQueue queue_;
};

}  // namespace testing_support
