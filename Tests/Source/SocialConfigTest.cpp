// The configuration action's community link and share settings.

#include <gtest/gtest.h>

#include <string>

#include "PlayFabHUBFixture.h"

namespace hub_test {
namespace {

struct ConfigCase {
  std::string name;
  std::string action;
  std::string discordURL;
  std::string whatsappMSG;
  std::int32_t nagCount;
};

class SocialConfigTest : public PlayFabHUBFixture, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(SocialConfigTest, TheConfigurationActionSetsTheCommunityLinkAndTheShareSettings) {
  loadHubScene();
  // An old link is set first, so the case without a discordURL proves that the action clears the
  // link and does not merely leave it alone.
  hub->settingsScreen->discordURL = "https://old.example.invalid";
  const engine::RoutineHandle running = hub->startRoutine("action_get_config", engine::Json::parse(GetParam().action));
  // The action runs as a routine over frames, so its results are read only once the handle reports
  // that it is done.
  ASSERT_TRUE(harness.runUntil([&] { return running.done(); }, 1));
  EXPECT_EQ(hub->settingsScreen->discordURL, GetParam().discordURL);
  EXPECT_EQ(hub->uiSocialSharing->whatsappMSG, GetParam().whatsappMSG);
  EXPECT_EQ(hub->uiSocialSharing->socialShareNagCount, GetParam().nagCount);
}

// The two raw strings of the first case join into one JSON object. In the second case the absent
// fields become empty texts and a count of 0.
INSTANTIATE_TEST_SUITE_P(
    Config, SocialConfigTest,
    ::testing::Values(ConfigCase{"AllGiven",
                                 R"({"actionName":"get_config","discordURL":"https://discord.example.invalid",)"
                                 R"("whatsappMSG":"Join me!","socialShareNagCount":2})",
                                 "https://discord.example.invalid", "Join me!", 2},
                      ConfigCase{"NoneGivenMeansNoLinkAndNoSharing", R"({"actionName":"get_config"})", "", "", 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hub_test
