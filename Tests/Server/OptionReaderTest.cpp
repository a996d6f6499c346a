/*
 * Walks made-up command lines through the option reader and compares what it read, whether it
 * reached the end and which error it reports. A second test covers turning option texts into
 * numbers. The reader is a loop: next() yields options until there are none left or one is wrong,
 * and only then do finished() and error() tell which it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Shared/OptionReader.h"

namespace {

using cli::OptionReader;

constexpr std::array<std::string_view, 2> known = {"--port", "--message"};
constexpr std::array<std::string_view, 1> flags = {"--quiet"};

struct WalkCase {
  std::string name;
  std::vector<std::string> arguments;
  // "name=value" for each option read.
  std::vector<std::string> read;
  // False with an empty error means that help was asked for, which ends the walk without being a
  // mistake.
  bool finished;
  std::string error;
};

class OptionWalks : public testing::TestWithParam<WalkCase> {};

TEST_P(OptionWalks, readsKnownPairsAndStopsAtTheFirstWrongOne) {
  // The program name takes the first place, as in main, and is not read as an option.
  std::vector<std::string> texts{"program"};
  texts.insert(texts.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  std::vector<char*> argv;
  // The pointers lead into `texts`, which must not grow or change from here on.
  for (std::string& text : texts) argv.push_back(text.data());
  OptionReader reader(static_cast<int>(argv.size()), argv.data(), known, flags);
  std::vector<std::string> read;
  while (const auto option = reader.next()) {
    std::string entry = std::string(option->name) + "=" + std::string(option->value);
    // The second value has to be fetched before the next call of next(), which would otherwise
    // take "hi" for an option. A missing one shows as "?" and is no error to the reader, so its
    // caller has to notice.
    if (option->name == "--message") entry += "+" + std::string(reader.extraValue().value_or("?"));
    read.push_back(entry);
  }
  EXPECT_EQ(read, GetParam().read);
  EXPECT_EQ(reader.finished(), GetParam().finished);
  EXPECT_EQ(reader.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    OptionReader, OptionWalks,
    testing::Values(WalkCase{"none", {}, {}, true, ""},
                    WalkCase{"pairs", {"--port", "80", "--message", "id", "hi"}, {"--port=80", "--message=id+hi"}, true, ""},
                    WalkCase{"emptyValue", {"--port", ""}, {"--port="}, true, ""},
                    WalkCase{"flags", {"--quiet", "--port", "80", "--quiet"}, {"--quiet=", "--port=80", "--quiet="}, true, ""},
                    WalkCase{"flagTakesNoValue", {"--quiet", "80"}, {"--quiet="}, false, "unknown option 80"},
                    WalkCase{"help", {"--port", "80", "--help", "--bogus"}, {"--port=80"}, false, ""},
                    WalkCase{"shortHelp", {"-h"}, {}, false, ""},
                    WalkCase{"unknown", {"--bogus", "1", "--port", "80"}, {}, false, "unknown option --bogus"},
                    WalkCase{"missingValue", {"--port"}, {}, false, "missing value after --port"},
                    WalkCase{"missingSecondValue", {"--message", "id"}, {"--message=id+?"}, true, ""}),
    [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(OptionReader, numbersAreTheWholeTextAndMustFit) {
  EXPECT_EQ(OptionReader::number<std::uint16_t>("65535"), 65535);
  // One over the largest 16-bit value gives nothing instead of wrapping round to 0.
  EXPECT_EQ(OptionReader::number<std::uint16_t>("65536"), std::nullopt);
  EXPECT_EQ(OptionReader::number<std::uint64_t>("-1"), std::nullopt);
  EXPECT_EQ(OptionReader::number<std::uint64_t>("+1"), std::nullopt);
  EXPECT_EQ(OptionReader::number<int>("12x"), std::nullopt);
  EXPECT_EQ(OptionReader::number<int>(""), std::nullopt);
  EXPECT_EQ(OptionReader::number<double>("0.25"), 0.25);
}

}  // namespace
