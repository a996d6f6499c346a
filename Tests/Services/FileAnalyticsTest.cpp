/*
 * Checks the analytics log by writing events through FileAnalytics and parsing the file back, one
 * JSON value per line. Events and user properties go to the same file in call order, and a file
 * that cannot be opened costs the events but not the run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Services/FileAnalytics.h"
#include "Support/TemporaryFolder.h"

namespace {

using engine::Json;
using services::FileAnalytics;
using testing_support::TemporaryFolder;

std::vector<Json> readLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<Json> lines;
  // Json::parse throws on an incomplete value, so an event spread over two lines fails the test
  // here.
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

TEST(FileAnalyticsTest, AppendsEachEventAsOneJsonLineWithTypedParametersInOrder) {
  const TemporaryFolder folder;
  const auto file = folder.path() / "data" / "analytics.jsonl";
  // The temporary logger is gone after this statement, so the next one has to append to an
  // existing file. The "data" folder is not made by the test, and the line break in the note has
  // to be escaped to keep the event on one line.
  FileAnalytics(file).logEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                 {"value", 0.0025},
                                                 {"note", "two\nlines \"quoted\""}});
  {
    FileAnalytics reopened(file);
    reopened.logEvent("RETAINED_D1", {});
    reopened.setUserProperty("tier", "gold");
  }

  const std::vector<Json> lines = readLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "ad_impression");
  // Parameters are an array of name, type and value, which keeps their order, as an object sorted
  // by key would not.
  EXPECT_EQ(lines[0]["params"], Json::parse(R"([
    {"name": "ad_platform", "type": "string", "value": "AppLovin"},
    {"name": "value", "type": "double", "value": 0.0025},
    {"name": "note", "type": "string", "value": "two\nlines \"quoted\""}])"));
  EXPECT_EQ(lines[1]["event"], "RETAINED_D1");
  EXPECT_EQ(lines[1]["params"], Json::array());
  EXPECT_EQ(lines[2]["userProperty"], "tier");
  EXPECT_EQ(lines[2]["value"], "gold");
  const std::regex utcTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const Json& line : lines) EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utcTime)) << line;
}

TEST(FileAnalyticsTest, UnwritableFileIsAnErrorLineAndEventsAreDropped) {
  const TemporaryFolder folder;
  ::testing::internal::CaptureStderr();
  // The path is a folder, which cannot be opened as a file. Capturing starts before the logger is
  // made, so the error line is caught whether the constructor or logEvent writes it.
  FileAnalytics analytics(folder.path());
  analytics.logEvent("NEW_GAME", {{"amount", 0.0}});
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("ERROR analytics file " + folder.path().string() + " cannot be opened"), std::string::npos)
      << log;
}

}  // namespace
