/*
 * Checks the components that pass game events to analytics and listen for deep links. The fixture
 * provides a recording analytics client and a deep link service, loads a scene with one object
 * carrying all four controllers, and calls them through their static instances. What reached the
 * client is read back from the recorder. Services that a component needs on waking have to be
 * provided before loadGlue().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Scene.h"
#include "Services/Analytics.h"
#include "Services/DeepLinks.h"
#include "Source/AttributionController.h"
#include "Source/DeepLinkController.h"
#include "Source/FBController.h"
#include "Source/FirebaseController.h"
#include "Support/Harness.h"
#include "GameSupport/RecordingAnalytics.h"

namespace {

using engine::Json;
using services::AnalyticsParameter;

// Parameters as text for comparison: "name=text" or "name=#double".
std::vector<std::string> describe(const std::vector<AnalyticsParameter>& parameters) {
  std::vector<std::string> described;
  for (const auto& parameter : parameters) {
    // get_if gives null when the value isn't text, and then it must be the double. std::to_string
    // prints six decimals, so 0.0025 becomes "#0.002500"; the "#" keeps a number apart from text
    // with the same digits.
    const auto* text = std::get_if<std::string>(&parameter.value);
    described.push_back(parameter.name + "=" + (text ? *text : "#" + std::to_string(std::get<double>(parameter.value))));
  }
  return described;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.engine().provide<services::Analytics>(analytics);
    harness.engine().provide<services::DeepLinks>(links);
  }
  engine::GameObject& loadGlue() {
    // Filled in by the scene builder below, which loadScene has to run before it returns, as the
    // pointer is dereferenced right after.
    engine::GameObject* glue = nullptr;
    harness.loadScene([&](engine::Scene& scene) {
      glue = &scene.createObject("analytics");
      glue->addComponent<FirebaseController>();
      glue->addComponent<FBController>();
      glue->addComponent<AttributionController>();
      glue->addComponent<DeepLinkController>();
    });
    return *glue;
  }

  testing_support::Harness harness;
  std::shared_ptr<testing_support::RecordingAnalytics> analytics = std::make_shared<testing_support::RecordingAnalytics>();
  std::shared_ptr<services::DeepLinks> links = std::make_shared<services::DeepLinks>();
};

TEST_F(AnalyticsTest, EveryGlueComponentRegistersWhenItWakes) {
  const engine::GameObject& glue = loadGlue();
  EXPECT_EQ(FirebaseController::instance.get(), glue.getComponent<FirebaseController>());
  EXPECT_EQ(FBController::instance.get(), glue.getComponent<FBController>());
  EXPECT_EQ(AttributionController::instance.get(), glue.getComponent<AttributionController>());
  EXPECT_EQ(DeepLinkController::instance.get(), glue.getComponent<DeepLinkController>());
  // The Facebook and attribution controllers must not pass anything on to the analytics client,
  // which is why the event list stays empty after both calls.
  FBController::instance->trackEvent("END_GAME", 120);
  AttributionController::instance->Initialise();
  EXPECT_TRUE(analytics->events.empty());
}

TEST_F(AnalyticsTest, ParameterListKeepsOrderAndKinds) {
  loadGlue();
  // Mixes text with one double to show that the number arrives as a number and that the list isn't
  // sorted or regrouped on the way.
  FirebaseController::instance->logEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                           {"ad_source", "Bidding"},
                                                           {"ad_unit_name", "Interstitial"},
                                                           {"ad_format", "INTER"},
                                                           {"value", 0.0025},
                                                           {"currency", "USD"}});
  // Called without parameters, an event is still recorded, with an empty list.
  FirebaseController::instance->logEvent("RETAINED_M30");
  FirebaseController::instance->setUserProperty("tier", "gold");

  ASSERT_EQ(analytics->events.size(), 2u);
  EXPECT_EQ(analytics->events[0].name, "ad_impression");
  EXPECT_EQ(describe(analytics->events[0].parameters),
            (std::vector<std::string>{"ad_platform=AppLovin", "ad_source=Bidding", "ad_unit_name=Interstitial",
                                      "ad_format=INTER", "value=#0.002500", "currency=USD"}));
  EXPECT_EQ(analytics->events[1].name, "RETAINED_M30");
  EXPECT_TRUE(analytics->events[1].parameters.empty());
  EXPECT_EQ(analytics->properties, (std::vector<std::pair<std::string, std::string>>{{"tier", "gold"}}));
}

TEST_F(AnalyticsTest, JsonDataBecomesTextParametersInEntryOrder) {
  loadGlue();
  // Null JSON and an empty object both give an event without parameters; neither drops the event.
  FirebaseController::instance->logEvent("none", Json());
  FirebaseController::instance->logEvent("empty", Json::object());
  // The keys are deliberately out of alphabetical order, so a sorted container would fail the
  // test. All values turn into text: true becomes "True", a string loses its quotes, null becomes
  // "null" and a nested object becomes compact JSON.
  FirebaseController::instance->logEvent(
      "full", Json::parse(R"({"z": 3, "on": true, "tag": "x", "nested": {"e": null}, "gone": null, "neg": -2})"));

  ASSERT_EQ(analytics->events.size(), 3u);
  EXPECT_TRUE(analytics->events[0].parameters.empty());
  EXPECT_TRUE(analytics->events[1].parameters.empty());
  EXPECT_EQ(describe(analytics->events[2].parameters),
            (std::vector<std::string>{"z=3", "on=True", "tag=x", R"(nested={"e":null})", "gone=null", "neg=-2"}));
}

TEST_F(AnalyticsTest, MissingClientIsAnErrorLineNotAFailure) {
  loadGlue();
  // The client is taken away after the controllers woke, so the error line shows that the
  // controller looks for the client when it logs and doesn't rely on one found earlier.
  harness.engine().provide<services::Analytics>(nullptr);
  ::testing::internal::CaptureStderr();
  FirebaseController::instance->logEvent("CLOUDSCRIPT_FAIL", {{"error", "ServiceUnavailable"}});
  // Ends the capture, so it comes before the check, whose own failure message can then reach the
  // console.
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("ERROR no analytics client; dropped event CLOUDSCRIPT_FAIL"), std::string::npos) << log;
}

TEST_F(AnalyticsTest, DeepLinksChangeNothingAndTheSubscriptionEndsWithTheComponent) {
  // Replaces the service from SetUp with one that already holds a link. This has to happen before
  // loadGlue(), because the controller subscribes to the service it finds when it wakes.
  links = std::make_shared<services::DeepLinks>("mahjong://open?board=7");
  harness.engine().provide<services::DeepLinks>(links);
  engine::GameObject& glue = loadGlue();
  DeepLinkController& controller = *glue.getComponent<DeepLinkController>();
  EXPECT_EQ(controller.deeplinkURL, std::nullopt);

  // A value of its own makes it visible if the next link overwrote or cleared the field.
  controller.deeplinkURL = "kept";
  links->activate("mahjong://open?board=8");
  EXPECT_EQ(controller.deeplinkURL, std::optional<std::string>("kept"));

  // Proves that there is a subscription at all; otherwise the empty check after the destroy would
  // pass without meaning.
  EXPECT_FALSE(links->activated.empty());
  engine::GameObject::destroy(&glue);
  // No frame is stepped in between, so the subscription must end with the destroy call itself.
  EXPECT_TRUE(links->activated.empty());
}

}  // namespace
