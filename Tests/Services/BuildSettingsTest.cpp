/*
 * Checks how BuildSettings takes its keys from a lookup function passed to fromEnvironment, which
 * stands in for the process environment. The test therefore neither reads nor changes real
 * variables.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Services/BuildSettings.h"

namespace {

using services::BuildSettings;

// Keys must never be part of the source: they default to empty and come only from the environment.
TEST(BuildSettingsTest, KeysComeOnlyFromTheEnvironment) {
  const BuildSettings defaults = BuildSettings::fromEnvironment([](const char*) -> const char* { return nullptr; });
  EXPECT_TRUE(defaults.adSdkKey.empty());
  EXPECT_TRUE(defaults.fraudDetectionAppToken.empty());
  EXPECT_TRUE(defaults.tokenServiceApiKey.empty());

  const std::map<std::string, std::string> environment{{BuildSettings::adSdkKeyVariable, "ad-key"},
                                                       {BuildSettings::fraudDetectionAppTokenVariable, "abc123def4"},
                                                       {BuildSettings::tokenServiceApiKeyVariable, "api-key"}};
  // The pointer returned leads into the map's own string, so the map has to outlive the call. A
  // name that is not in the map gives null, as getenv does for an unset variable.
  const BuildSettings configured = BuildSettings::fromEnvironment([&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(configured.adSdkKey, "ad-key");
  EXPECT_EQ(configured.fraudDetectionAppToken, "abc123def4");
  EXPECT_EQ(configured.tokenServiceApiKey, "api-key");
  // The map names no URL, and the two addresses then have to be the same.
  EXPECT_EQ(configured.appUpdateURL, configured.payoutAppDownloadURL);
}

}  // namespace
