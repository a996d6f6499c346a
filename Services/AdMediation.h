#pragma once

#include <string>

#include "Engine/Core/Event.h"

namespace services {

// What the mediation SDK tells of one ad.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  // US dollars; what a network reports, so anything a double holds.
  double revenue = 0;
  std::string revenuePrecision;
};

// Why an ad did not load or show.
struct AdError {
  int code = 0;
  std::string message;

  std::string text() const { return "code " + std::to_string(code) + ": " + message; }
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// The SDK's configuration, handed over with its initialised event.
struct AdSdkConfiguration {
  std::string countryCode;
};

// The kinds of full-screen ad; each has its own loads, shows and events.
enum class AdKind { Interstitial, Rewarded };

// A screen rectangle in window pixels.
struct AdRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The ad mediation SDK: started once with a key and a user id, then loads and shows ads per
// ad unit id. Every event is raised on the main thread on a later frame, never inside the call
// that led to it; each event names its ad unit id first, and the events of one kind are shared
// by all units of that kind.
class AdMediation {
 public:
  struct FullScreenEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
    // Rewarded ads only: the ad was watched to its end.
    engine::Event<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
  };
  struct BannerEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
    engine::Event<const std::string&, const AdInfo&> expanded;
  };
  enum class BannerPosition { TopCenter, BottomCenter };

  virtual ~AdMediation() = default;

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  // Each call is answered by one initialised event.
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;
  // True on a physical device, false on an emulator.
  virtual bool isPhysicalDevice() const = 0;

  virtual void load(AdKind kind, const std::string& adUnitId) = 0;
  virtual bool isReady(AdKind kind, const std::string& adUnitId) const = 0;
  // Uses the ready ad up; one that is not ready fails to display.
  virtual void show(AdKind kind, const std::string& adUnitId) = 0;

  virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void setBannerBackgroundColor(const std::string& adUnitId, float red, float green, float blue,
                                        float alpha) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;
  virtual AdRect bannerLayout(const std::string& adUnitId) const = 0;

  FullScreenEvents& events(AdKind kind) { return kind == AdKind::Interstitial ? interstitialEvents : rewardedEvents; }

  engine::Event<const AdSdkConfiguration&> initialized;
  FullScreenEvents interstitialEvents;
  FullScreenEvents rewardedEvents;
  BannerEvents bannerEvents;
};

}  // namespace services
