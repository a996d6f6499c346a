// mahjong-backend: serves the development backend on 127.0.0.1 until SIGINT or SIGTERM, or
// leaves a message for a player in its database.

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Server/BackendHttpServer.h"
#include "Server/DevBackend.h"
#include "Shared/OptionReader.h"

namespace {

// The game reads the same variable: both sides must hold the same key.
constexpr const char* attestationKeyVariable = "MAHJONG_ATTESTATION_KEY";

// Printed to standard output with exit code 0 when asked for, and to standard error with exit code
// 2 after a bad argument. The options named here have to stay in step with knownOptions and with
// the branches of parseArguments.
constexpr std::string_view usage =
    "usage: mahjong-backend --port N --db FILE [--layouts DIR] [--seed S]\n"
    "       mahjong-backend --db FILE --message PLAYFAB_ID TEXT\n"
    "  --port N       TCP port on 127.0.0.1 (1-65535, or 0 for any free port)\n"
    "  --db FILE      SQLite file holding the backend's state (created when missing)\n"
    "  --layouts DIR  folder of board layouts (default: the project's Assets/Layouts)\n"
    "  --seed S       seed of the board deals (default 1)\n"
    "  --message ID TEXT  queue a message that the player's game shows once, at its next start or\n"
    "                 new board, then exit; the server may be running meanwhile\n"
    "  MAHJONG_ATTESTATION_KEY (environment) signs the attestation tokens it accepts; give the\n"
    "                 game the same (default: empty, and then any token made without a key passes)\n";

struct PlayerMessage {
  std::string playFabId;
  std::string text;
};

// Holds both ways to run the program: a set message means queue it and exit, otherwise serve on
// the port. A port of -1 means that --port was not given, because 0 is a valid request for any
// free port.
struct Arguments {
  int port = -1;
  server::DevBackend::Options options;
  std::optional<PlayerMessage> message;
};

// Each takes a value.
constexpr std::array<std::string_view, 5> knownOptions = {"--port", "--db", "--layouts", "--message", "--seed"};

// Nothing with an empty error: the usage was asked for.
std::optional<Arguments> parseArguments(int argc, char** argv, std::string& error) {
  Arguments arguments;
  cli::OptionReader reader(argc, argv, knownOptions);
  while (const auto next = reader.next()) {
    const auto [option, value] = *next;
    if (option == "--port") {
      // Reading into a 16-bit type sets the upper bound: 65535 is the largest port it can hold.
      const auto port = cli::OptionReader::number<std::uint16_t>(value);
      if (!port) {
        error = "--port needs a number from 0 to 65535";
        return std::nullopt;
      }
      arguments.port = static_cast<int>(*port);
    } else if (option == "--db") {
      arguments.options.databaseFile = value;
    } else if (option == "--layouts") {
      arguments.options.layoutsDir = value;
    } else if (option == "--message") {
      // --message is the one option with two values. The reader hands over the player id, and the
      // text has to be taken here, before the next call of next() goes on to the following
      // argument.
      const auto text = reader.extraValue();
      if (!text || value.empty()) {
        error = "--message needs a player id and a text";
        return std::nullopt;
      }
      arguments.message = PlayerMessage{std::string(value), std::string(*text)};
    } else if (option == "--seed") {
      const auto seed = cli::OptionReader::number<std::uint64_t>(value);
      if (!seed) {
        error = "--seed needs a non-negative number";
        return std::nullopt;
      }
      arguments.options.seed = *seed;
    }
  }
  // The loop also ends when the reader stops early. Its error is then passed on as it is, and an
  // empty one tells main to print the usage as a normal answer.
  if (!reader.finished()) {
    error = reader.error();
    return std::nullopt;
  }
  // A message lifts the need for a port but not for a database: "--db a.db --message P hi" passes
  // with port still -1, and "--port 0 --db a.db" passes because 0 is not negative.
  if (arguments.options.databaseFile.empty() || (arguments.port < 0 && !arguments.message)) {
    error = "--port and --db are required";
    return std::nullopt;
  }
  return arguments;
}

// Needs arguments.message to be set, which main checks first. It opens a backend of its own on the
// database file, without the key and call log that serving adds. An unknown player gives exit code
// 1, and exceptions are left to main.
int queueMessage(const Arguments& arguments) {
  server::DevBackend backend(arguments.options);
  if (!backend.queueServerMessage(arguments.message->playFabId, arguments.message->text)) {
    std::cerr << "mahjong-backend: no player " << arguments.message->playFabId << '\n';
    return 1;
  }
  std::cout << "mahjong-backend: message queued for " << arguments.message->playFabId << std::endl;
  return 0;
}

// Blocks the stop signals in every thread, so that the main thread alone takes them with sigwait.
sigset_t blockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A new thread inherits the mask of the thread that creates it, so this has to run before any
  // other thread starts. A thread started earlier could still take the signal and end the process
  // by the default action.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  // Every file made from here on (the database and its journal files) is the owner's alone.
  umask(S_IRWXG | S_IRWXO);
  std::string error;
  const auto arguments = parseArguments(argc, argv, error);
  if (!arguments && error.empty()) {
    std::cout << usage;
    return 0;
  }
  if (!arguments) {
    std::cerr << "mahjong-backend: " << error << '\n' << usage;
    return 2;
  }
  // This mode returns before the stop signals are blocked, so Ctrl-C still ends it in the usual
  // way.
  if (arguments->message) {
    try {
      return queueMessage(*arguments);
    } catch (const std::exception& fault) {
      std::cerr << "mahjong-backend: " << fault.what() << '\n';
      return 1;
    }
  }
  const sigset_t stopSignals = blockStopSignals();
  // The call log goes on to a reader that may have gone: the write fails, the server goes on.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    server::DevBackend::Options options = arguments->options;
    // getenv gives null for an unset variable, and a std::string must not be assigned from null.
    if (const char* key = std::getenv(attestationKeyVariable)) options.attestationKey = key;
    if (options.attestationKey.empty()) {
      std::cout << "mahjong-backend: no " << attestationKeyVariable
                << " set: any attestation token made without a key is accepted" << std::endl;
    }
    options.callLog = [](const std::string& line) { std::cout << "mahjong-backend: " << line << std::endl; };
    // Declared before the HTTP server that is built on it, so it is destroyed after that server.
    server::DevBackend backend(std::move(options));
    server::BackendHttpServer http(backend);
    if (!http.start(arguments->port)) {
      std::cerr << "mahjong-backend: cannot listen on 127.0.0.1:" << arguments->port << '\n';
      return 1;
    }
    // Prints the server's own port and not the argument: with --port 0 the number is known only
    // after the start.
    std::cout << "mahjong-backend: serving on http://127.0.0.1:" << http.port() << std::endl;
    int received = 0;
    // A blocked signal stays pending, so one that arrives during start-up is not lost: sigwait
    // then returns at once and the server stops.
    sigwait(&stopSignals, &received);
    std::cout << "mahjong-backend: stopping" << std::endl;
    http.stop();
  } catch (const std::exception& fault) {
    std::cerr << "mahjong-backend: " << fault.what() << '\n';
    return 1;
  }
  return 0;
}
