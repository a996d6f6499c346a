/*
 * Checks two device services: the identifier that DeviceInfo keeps in a data folder, and the links
 * that Application agrees to open. Restarts are played by making a second DeviceInfo on the same
 * folder, and opened links are caught by a launcher that only records its arguments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Device/Application.h"
#include "Engine/Device/DeviceInfo.h"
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
  // The temporary stream closes at the end of the statement, so the blank line is on disk before
  // DeviceInfo reads the file.
  std::ofstream(folder.path() / DeviceInfo::identifierFileName) << "\n";
  const std::string made = DeviceInfo(folder.path()).uniqueIdentifier();
  EXPECT_FALSE(made.empty());
  // A second instance has to read the same value, which shows that the replacement was saved and
  // not just made up in memory.
  EXPECT_EQ(DeviceInfo(folder.path()).uniqueIdentifier(), made);
}

class OpenURLTest : public ::testing::Test {
 protected:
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
  // The space, the semicolon and the $( ) arrive unchanged within one argument, so nothing has
  // split or expanded the link on its way.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", link}));
}

TEST_F(OpenURLTest, OtherSchemesAreRefused) {
  // "httpx" shows that beginning with "http" is not enough, and "-help" is text that a command
  // could take for an option.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "-help", "", "httpx://example.invalid",
                           "ftp://example.invalid"}) {
    EXPECT_FALSE(application.openURL(link)) << link;
  }
  // Refusal has to come before the launcher is called, not from its answer.
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(Application::isWebURL("HTTP://EXAMPLE.INVALID"));
}

}  // namespace
