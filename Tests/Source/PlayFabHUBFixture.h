/*
 * Builds the scene that the hub tests run in and connects it to a scripted server over real HTTP.
 * The constructor registers the device, network, analytics and backend services with the engine; a
 * test then calls loadHubScene(), which fills the scene pointers, and steps time with runUntil()
 * or settle(). The transport wrapper and the fixture share one list of timings, through which
 * settle() knows whether answers are still outstanding. Requests are therefore visible from two
 * sides: as the server received them, and as the game sent them.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/KeyValueStore.h"
#include "Engine/Device/NetworkReachability.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/SceneWidgets.h"
#include "Services/Analytics.h"
#include "Services/BackendClient.h"
#include "Services/HttpTransport.h"
#include "Source/FBController.h"
#include "Source/FirebaseController.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/SettingsScreen.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UISocialSharing.h"
#include "Support/Harness.h"
#include "GameSupport/LocalDevice.h"
#include "GameSupport/RecordingAnalytics.h"
#include "GameSupport/ScriptedBackendServer.h"
#include "Support/TemporaryFolder.h"

namespace hub_test {

// Notes the game time at which each request left and its answer came back.
class TimedTransport : public services::BackendTransport {
 public:
  // One entry per request, in sending order. answeredAt stays empty until the answer arrives, and
  // timingsAnswered() relies on that.
  struct Timing {
    std::string path;
    double sentAt = 0;
    std::optional<double> answeredAt;
  };
  using Timings = std::vector<Timing>;

  // The list is shared with the fixture because this object is handed over to the backend client,
  // where a test could no longer reach it.
  TimedTransport(std::unique_ptr<services::BackendTransport> inner, std::shared_ptr<Timings> timings)
      : inner_(std::move(inner)), timings_(std::move(timings)) {}

  void post(std::string path, std::string authorization, std::string body, Completion completion) override {
    // The path is copied here because the call below moves it away.
    timings_->push_back({path, engine::Time::time(), std::nullopt});
    // An index is kept and not a reference, since a later request can make the vector reallocate
    // while this one is in flight.
    const std::size_t index = timings_->size() - 1;
    // The callback holds its own share of the list, so it does not depend on this transport still
    // existing. The time is noted before the completion runs, so code reached from there already
    // sees the request as answered.
    inner_->post(std::move(path), std::move(authorization), std::move(body),
                 [timings = timings_, index, completion = std::move(completion)](services::TransportResponse response) {
                   (*timings)[index].answeredAt = engine::Time::time();
                   completion(std::move(response));
                 });
  }

 private:
  std::unique_ptr<services::BackendTransport> inner_;
  std::shared_ptr<Timings> timings_;
};

// A small game scene around the hub: preferences, analytics, the input lock, the message
// popup and the no-internet screen, with every facility the hub uses. The backend is the
// scripted HTTP server on 127.0.0.1, reached through the real HTTP transport.
class PlayFabHUBFixture : public ::testing::Test {
 protected:
  using Backend = testing_support::ScriptedBackendServer;

  // The body can use the backend, the harness and the timings because members are initialised
  // before it runs. The timing wrapper goes around the real HTTP transport, so its times include
  // the whole trip to the server and back.
  PlayFabHUBFixture() {
    auto& engine = harness.engine();
    device = testing_support::provideLocalDevice(engine, folder.path());
    engine.provide(std::make_shared<engine::Application>("1.2.3", "test.mahjong"));
    network = std::make_shared<engine::NetworkReachability>(true);
    engine.provide(network);
    analytics = std::make_shared<testing_support::RecordingAnalytics>();
    engine.provide<services::Analytics>(analytics);
    auto http = std::make_unique<services::HttpTransport>(services::HttpTransport::Options{backend.baseUrl()});
    engine.provide(std::make_shared<services::BackendClient>(
        "MJDEV", std::make_unique<TimedTransport>(std::move(http), timings)));
  }

  // `configure` sets scene values before the scene goes live.
  template <class Hub = PlayFabHUB>
  Hub& loadHubScene(const std::function<void(PlayFabHUB&, engine::GameObject& canvas)>& configure = {}) {
    // Set inside the callback and used after loadScene() returns, so this relies on the callback
    // having run by then.
    Hub* made = nullptr;
    harness.loadScene([&](engine::Scene& scene) {
      auto& services = scene.createObject("Services");
      made = &services.addComponent<Hub>();
      settings = &services.addComponent<PlayerSettings>();
      services.addComponent<FirebaseController>();
      services.addComponent<FBController>();
      auto& canvas = engine::ui::createCanvas(scene, "Canvas").gameObject();
      lock = &SceneWidgets::fullScreenLock(canvas);
      popup = &GameSceneBuilder::buildServerMessage(canvas);
      internet = &GameSceneBuilder::buildInternetScreen(canvas);
      made->uiServerMessage = popup;
      linkConfiguredScreens(*made, canvas);
      // Runs last in the callback, so a test can replace what was linked above.
      if (configure) configure(*made, canvas);
    });
    // Kept as the base type for the shared helpers, while the return value gives the caller its
    // own hub type.
    hub = made;
    popup->BootstrapStartup();
    settings->loadPlayerPrefs();
    return *made;
  }

  engine::KeyValueStore& store() { return engine::platform<engine::KeyValueStore>(); }

  // Returns whether the condition came true, so tests wrap it in ASSERT_TRUE rather than carry on
  // after a wait that failed.
  bool runUntil(const std::function<bool()>& condition) { return Backend::runFramesUntil(harness, condition); }
  // Counts requests that reached the server. Their answers may still be on the way when this
  // returns, and more requests than asked for also satisfy it.
  bool runUntilRequests(std::size_t count) {
    return runUntil([&] { return backend.requestCount() >= count; });
  }
  // Lets answers in flight arrive; for tests that expect nothing more to happen.
  void settle(double gameSeconds = 0.5) {
    // A retry that is scheduled but not yet sent has no entry in the timings, so this wait cannot
    // see it. To rule one out, pass a time longer than its delay, such as 6 for a five-second
    // retry.
    runUntil([&] { return timingsAnswered(); });
    harness.advance(gameSeconds);
  }
  // An empty list counts as answered, so settle() also works in a test that sends nothing.
  bool timingsAnswered() const {
    for (const auto& timing : *timings) {
      if (!timing.answeredAt) return false;
    }
    return true;
  }

  // Lists function names in the order the backend holds the requests, with repeats kept, so a
  // retried call appears twice.
  std::vector<std::string> requestedFunctions() const {
    std::vector<std::string> names;
    for (const auto& request : backend.requests()) names.push_back(request.functionName());
    return names;
  }

  // Both outlive the engine: its store saves into the folder when it goes, and its HTTP client
  // closes its connection before the server stops.
  testing_support::TemporaryFolder folder;
  Backend backend;
  // Members are destroyed in reverse order of declaration, so this has to stay below the folder
  // and the backend.
  testing_support::Harness harness;
  std::shared_ptr<TimedTransport::Timings> timings = std::make_shared<TimedTransport::Timings>();
  std::shared_ptr<testing_support::RecordingAnalytics> analytics;
  std::shared_ptr<engine::DeviceInfo> device;
  std::shared_ptr<engine::NetworkReachability> network;
  // These are null until loadHubScene() has run. They do not own what they point to, which belongs
  // to the loaded scene.
  PlayFabHUB* hub = nullptr;
  PlayerSettings* settings = nullptr;
  FullScreenLock* lock = nullptr;
  UIServerMessage* popup = nullptr;
  UIInternetScreen* internet = nullptr;

 private:
  // What the configuration action and the new-game request write to or read from.
  static void linkConfiguredScreens(PlayFabHUB& hub, engine::GameObject& canvas) {
    hub.settingsScreen = hiddenScreen<SettingsScreen>(canvas, "Settings");
    hub.uiSocialSharing = hiddenScreen<UISocialSharing>(canvas, "SocialSharing");
    hub.uiScreenGreedyPig = hiddenScreen<UIScreenGreedyPig>(canvas, "GreedyPig");
  }

  template <class Screen>
  static Screen& hiddenScreen(engine::GameObject& canvas, const std::string& name) {
    auto& object = engine::ui::createRect(canvas, name, engine::Anchors::stretch(), {}).gameObject();
    // Switched off before the component is added, so the screen starts its life on an inactive
    // object.
    object.setActive(false);
    return object.addComponent<Screen>();
  }
};

}  // namespace hub_test
