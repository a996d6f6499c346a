#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Device/Application.h"
#include "Engine/Device/DeviceInfo.h"
#include "GameSupport/StandInOpener.h"
#include "Support/Harness.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::Application;
using engine::DeviceInfo;
using testing_support::TemporaryFolder;

TEST(DeviceInfoTest, IdentifierSurvivesARestart) {
  const TemporaryFolder folder;
  const std::string first = DeviceInfo(folder.path() / "data").uniqueIdentifier();
  const DeviceInfo restarted(folder.path() / "data");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(restarted.uniqueIdentifier(), first);
  EXPECT_FALSE(restarted.model().empty());
  EXPECT_FALSE(restarted.operatingSystem().empty());
}

TEST(DeviceInfoTest, DamagedIdentifierFileIsReplaced) {
  const TemporaryFolder folder;
  // The stream is a temporary, closed at the end of the statement, so the newline is on disk
  // before DeviceInfo reads it. A file holding only a line break counts as having no identifier.
  std::ofstream(folder.path() / DeviceInfo::identifierFileName) << "\n";
  const std::string made = DeviceInfo(folder.path()).uniqueIdentifier();
  EXPECT_FALSE(made.empty());
  EXPECT_EQ(DeviceInfo(folder.path()).uniqueIdentifier(), made);
}

class OpenURLTest : public ::testing::Test {
 protected:
  // Declared before application, whose launcher writes to it, so it is built first and destroyed
  // last.
  std::vector<std::vector<std::string>> launched;
  Application application{"1.2.3", "invalid.example.mahjong", [this](const std::vector<std::string>& arguments) {
                            launched.push_back(arguments);
                            return true;
                          }};
};

TEST_F(OpenURLTest, WebLinkGoesToXdgOpenAsOneArgument) {
  const std::string link = "https://example.invalid/a b;$(rm -rf ~)";
  EXPECT_TRUE(application.openURL(link));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", link}));
}

TEST_F(OpenURLTest, OtherSchemesAreRefused) {
  // httpx shows that a scheme must match whole and not by its first letters; -help would reach
  // xdg-open as an option.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "-help", "", "httpx://example.invalid",
                           "ftp://example.invalid"}) {
    EXPECT_FALSE(application.openURL(link)) << link;
  }
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(Application::isWebURL("HTTP://EXAMPLE.INVALID"));
}

struct OpenerCase {
  std::string name;
  // The stand-in xdg-open's exit status; none when there is no xdg-open.
  std::optional<int> exitStatus;
  // started is what openURL returns, failed is whether its callback runs. They differ when an
  // opener starts and then exits with an error, as with status 3.
  bool started;
  bool failed;
};

class RealOpenerTest : public ::testing::TestWithParam<OpenerCase> {};

// The real spawn of xdg-open, with a stand-in of it first on PATH.
TEST_P(RealOpenerTest, TheCallerHearsOfALinkThatDidNotOpen) {
  testing_support::Harness harness;
  const testing_support::StandInOpener opener(GetParam().exitStatus);
  Application application("1.2.3", "invalid.example.mahjong");
  const std::string link = "https://example.invalid/a b;$(touch opened)";
  int failures = 0;
  EXPECT_EQ(application.openURL(link, [&failures] { ++failures; }), GetParam().started);
  // The opener's end reaches the main thread in a later frame: wait for it, or for a while
  // after the opener has run.
  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + std::chrono::seconds(5);
  std::optional<Clock::time_point> ranAt;
  // Stops at the first failure, 200 ms after the opener is seen to have run, or after five seconds
  // in all. The 200 ms matter when the link opens: no callback is due, so the test has to leave
  // time for a wrong one.
  const auto waiting = [&] {
    if (!ranAt && opener.arguments()) ranAt = Clock::now();
    const bool hearing = !ranAt || Clock::now() < *ranAt + std::chrono::milliseconds(200);
    return failures == 0 && hearing && Clock::now() < giveUp;
  };
  while (waiting()) {
    harness.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(failures, GetParam().failed ? 1 : 0);
  if (GetParam().started) {
    EXPECT_EQ(opener.arguments(), link + "\n") << "the link did not arrive as one argument";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RealOpenerTest,
                         ::testing::Values(OpenerCase{"NoOpenerOnPath", std::nullopt, false, true},
                                           OpenerCase{"OpenerFails", 3, true, true},
                                           OpenerCase{"OpenerOpens", 0, true, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
