/*
 * Runs small bodies through LoggedProgram::run with a log file in a temporary folder, then checks
 * the returned status and reads the file back. One parameterised suite covers status and logged
 * text, another the debug lines switched by an environment variable, and a plain test covers a log
 * folder that cannot be created. The variable and the debug switch belong to the whole process, so
 * the second suite resets both after each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Device/LoggedProgram.h"
#include "Support/TemporaryFolder.h"

namespace {

struct RunCase {
  std::string name;
  std::function<int()> body;
  int status;
  // In the log file once the run ends.
  std::string logged;
};

class LoggedProgramRuns : public testing::TestWithParam<RunCase> {
 protected:
  std::string logText() const {
    std::ostringstream content;
    // A missing or empty file gives an empty text, so a lost log shows up as a failed search in
    // the test.
    content << std::ifstream(logFile).rdbuf();
    return content.str();
  }

  testing_support::TemporaryFolder folder;
  // The data folder does not exist beforehand, so the run has to make it.
  const std::filesystem::path logFile = folder.path() / "data" / "program.log";
};

TEST_P(LoggedProgramRuns, logsToItsFileAndAnswersTheStatus) {
  EXPECT_EQ(engine::LoggedProgram::run("program", logFile, GetParam().body), GetParam().status);
  engine::Log::info("after the run");
  const std::string text = logText();
  EXPECT_NE(text.find(GetParam().logged), std::string::npos) << text;
  EXPECT_EQ(text.find("after the run"), std::string::npos) << "the run closes its log file";
}

// An exception becomes status 1 and a line made of the program name passed to run and the
// exception's text: "program: disk gone".
INSTANTIATE_TEST_SUITE_P(
    LoggedProgram, LoggedProgramRuns,
    testing::Values(RunCase{"bodyStatus",
                            [] {
                              engine::Log::info("body ran");
                              return 3;
                            },
                            3, "body ran"},
                    RunCase{"bodyThrows", []() -> int { throw std::runtime_error("disk gone"); }, 1,
                            "program: disk gone"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

struct DebugCase {
  std::string name;
  // The variable's value; null leaves it unset.
  const char* variable;
  bool written;
};

class LoggedProgramDebugLines : public testing::TestWithParam<DebugCase> {
 protected:
  // Without this the "one" case would leave debug lines switched on for tests that run later in
  // the same process.
  ~LoggedProgramDebugLines() override {
    unsetenv(engine::Log::debugVariable);
    engine::Log::setDebugEnabled(false);
  }

  testing_support::TemporaryFolder folder;
};

TEST_P(LoggedProgramDebugLines, areWrittenOnlyWhenTheEnvironmentAsks) {
  if (GetParam().variable) {
    // The last argument replaces a value inherited from the shell; the other branch removes one
    // for the same reason.
    setenv(engine::Log::debugVariable, GetParam().variable, 1);
  } else {
    unsetenv(engine::Log::debugVariable);
  }
  const std::filesystem::path logFile = folder.path() / "program.log";
  engine::LoggedProgram::run("program", logFile, [] {
    engine::Log::debug("per-tap chatter");
    engine::Log::info("what matters");
    return 0;
  });
  std::ostringstream content;
  content << std::ifstream(logFile).rdbuf();
  // Compares two booleans, so one line checks both presence and absence.
  EXPECT_EQ(content.str().find("DEBUG per-tap chatter") != std::string::npos, GetParam().written) << content.str();
  EXPECT_NE(content.str().find("what matters"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(LoggedProgram, LoggedProgramDebugLines,
                         testing::Values(DebugCase{"unset", nullptr, false}, DebugCase{"zero", "0", false},
                                         DebugCase{"empty", "", false}, DebugCase{"one", "1", true}),
                         [](const testing::TestParamInfo<DebugCase>& info) { return info.param.name; });

TEST(LoggedProgram, folderThatCannotBeMadeRunsNothing) {
  const testing_support::TemporaryFolder folder;
  // A regular file sits where a parent folder would be needed, so making "file/data" fails
  // whatever rights the user has.
  std::ofstream(folder.path() / "file") << "not a folder";
  bool ran = false;
  const int status = engine::LoggedProgram::run("program", folder.path() / "file" / "data" / "program.log", [&] {
    ran = true;
    return 0;
  });
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(ran);
}

}  // namespace
