// mahjong-bot: plays the game headless, tapping free pairs as a player would, against a
// mahjong-backend over HTTP (or the backend inside the game); a test tool, not the game.
// It reports on standard output every board that comes into play, every pair it matched and
// every board won.

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Bot/GameBot.h"
#include "Bot/HeadlessGame.h"
#include "Engine/Device/LoggedProgram.h"
#include "Shared/OptionReader.h"

namespace {

constexpr std::string_view usage =
    "usage: mahjong-bot --data-dir DIR [--backend URL] [--pace SECONDS] [--boards N] [--seed S]\n"
    "                   [--give-up SECONDS]\n"
    "  --data-dir DIR       the game's data folder (preferences, log); a second run resumes it\n"
    "  --backend URL        mahjong-backend to play against (default: the backend inside the game)\n"
    "  --pace SECONDS       game seconds between two taps (default 0.25)\n"
    "  --boards N           stop once N boards are won (default 1; 0 plays until killed)\n"
    "  --seed S             seed of the bot's choices and of the engine (default 1)\n"
    "  --give-up SECONDS    fail after that many real seconds without progress (default 60)\n"
    "  SIGINT or SIGTERM stops it after the frame, with its counters.\n"
    "  Game time runs as fast as the machine allows.\n";

// Each takes a value.
constexpr std::array<std::string_view, 6> knownOptions = {"--data-dir", "--backend", "--pace",
                                                           "--boards",   "--seed",    "--give-up"};

// Written by the signal handler and read by the loop in play(), so a signal takes effect between
// frames and the counters are still printed.
std::atomic<bool> stopRequested = false;

void onStopSignal(int) { stopRequested = true; }

struct Options {
  game_bot::HeadlessGame::Options game;
  game_bot::GameBot::Options bot;
  int boards = 1;
  double giveUpSeconds = 60;
};

// False when the value does not suit the option.
bool readOption(const cli::OptionReader::Option& option, Options& options) {
  const std::string_view value = option.value;
  if (option.name == "--data-dir") {
    options.game.dataDir = value;
    return true;
  }
  if (option.name == "--backend") {
    options.game.backendUrl = std::string(value);
    // Any other scheme, https included, is refused. The value stored above does no harm then,
    // because parseOptions() drops the whole set on a bad value.
    return value.starts_with("http://");
  }
  if (option.name == "--pace") {
    const auto pace = cli::OptionReader::number<double>(value);
    options.bot.pace = pace.value_or(0);
    // Zero is allowed and lets the bot act on every frame.
    return pace && *pace >= 0;
  }
  if (option.name == "--boards") {
    const auto boards = cli::OptionReader::number<int>(value);
    options.boards = boards.value_or(0);
    return boards && *boards >= 0;
  }
  if (option.name == "--seed") {
    const auto seed = cli::OptionReader::number<std::uint64_t>(value);
    // One seed feeds both the engine and the bot, so a single option sets the random choices of
    // both.
    options.bot.seed = options.game.seed = seed.value_or(0);
    return seed.has_value();
  }
  // Whatever name is left is taken for --give-up. A new entry in knownOptions needs its own branch
  // above, or its value would be read as these seconds.
  const auto seconds = cli::OptionReader::number<double>(value);
  options.giveUpSeconds = seconds.value_or(0);
  return seconds && *seconds > 0;
}

// Without a result, the error text tells main() what happened: a message means bad arguments, an
// empty one means that only the usage is to be printed.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options options;
  cli::OptionReader reader(argc, argv, knownOptions);
  while (const auto option = reader.next()) {
    if (!readOption(*option, options)) {
      error = "bad value for " + std::string(option->name) + ": " + std::string(option->value);
      return std::nullopt;
    }
  }
  // The loop also ends when the reader stops early, so this check tells the end of the arguments
  // from a stop.
  if (!reader.finished()) {
    error = reader.error();
    return std::nullopt;
  }
  // Catches a missing option and an empty value alike.
  if (options.game.dataDir.empty()) {
    error = "--data-dir is needed";
    return std::nullopt;
  }
  return options;
}

std::string joined(const std::vector<std::int32_t>& indices) {
  std::string text;
  // The comma goes before each index but the first: 3, 17 and 5 give "3,17,5", and an empty list
  // gives an empty text.
  for (const std::int32_t index : indices) text += (text.empty() ? "" : ",") + std::to_string(index);
  return text;
}

void printCounters(const game_bot::GameBot::Counters& c) {
  std::cout << "bot: boards started " << c.boardsStarted << ", won " << c.boardsWon << ", pairs " << c.pairsMatched
            << ", taps " << c.tilesTapped << ", missed " << c.tapsMissed << ", shuffles " << c.shuffles << ", abandoned " << c.boardsAbandoned << ", popups "
            << c.popupsAnswered << ", questions " << c.questionsAnswered << ", ads " << c.adsWaitedFor << std::endl;
}

// Returns 0 when enough boards are won or a stop signal came, and 1 when play stalled for too
// long.
int play(const Options& options) {
  game_bot::HeadlessGame game(options.game);
  // Declared after the game because it keeps a reference to the game's engine and so must be
  // destroyed first.
  game_bot::GameBot bot(game.engine(), options.bot);
  bot.onBoardInPlay = [](const game_bot::GameBot::BoardInPlay& board) {
    std::cout << "bot: board " << board.gameId << " in play, " << board.tilesLeft << " tiles left, progress ["
              << joined(board.progress) << "]" << std::endl;
  };
  bot.onPairMatched = [](std::int32_t first, std::int32_t second) {
    std::cout << "bot: pair " << first << "," << second << " matched" << std::endl;
  };
  bot.onBoardWon = [](std::uint64_t gameId) { std::cout << "bot: board " << gameId << " won" << std::endl; };
  // Real time: game time races ahead while a reply is on its way.
  using Clock = std::chrono::steady_clock;
  auto lastProgress = Clock::now();
  double sinceProgress = 0;
  while (!stopRequested && (options.boards == 0 || bot.counters().boardsWon < options.boards)) {
    game.step();
    bot.act();
    // The bot's figure grows with game time until something moves play on, so a smaller value than
    // on the last frame means progress. Going from 0.40 to 0 restarts the real-time wait, while
    // going from 0.40 to 0.42 lets it run on.
    if (bot.secondsSinceProgress() < sinceProgress) lastProgress = Clock::now();
    sinceProgress = bot.secondsSinceProgress();
    // Measured in real seconds: a slow reply may cost many game seconds but little real time, and
    // must not end the run.
    if (std::chrono::duration<double>(Clock::now() - lastProgress).count() > options.giveUpSeconds) {
      printCounters(bot.counters());
      std::cerr << "mahjong-bot: no progress for " << options.giveUpSeconds << " s (" << bot.describe() << "); see "
                << (options.game.dataDir / "mahjong.log") << '\n';
      return 1;
    }
  }
  printCounters(bot.counters());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = parseOptions(argc, argv, error);
  if (!options) {
    if (!error.empty()) std::cerr << "mahjong-bot: " << error << '\n';
    (error.empty() ? std::cout : std::cerr) << usage;
    // Exit code 2 marks bad arguments, apart from the 1 that play() returns for a stall; printing
    // the usage alone counts as success.
    return error.empty() ? 0 : 2;
  }
  return engine::LoggedProgram::run("mahjong-bot", options->game.dataDir / "mahjong.log", [&] {
    // Before the sound system starts, which leaves a handler already set in place.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    return play(*options);
  });
}
