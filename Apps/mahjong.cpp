// mahjong: the game. Plays against the development backend in-process, or over HTTP with
// --backend; keeps preferences, the backend's state and the log in the data folder.

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Engine.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Device/LoggedProgram.h"
#include "Engine/Device/NetworkReachability.h"
#include "Engine/Render/GameWindow.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/UI/UIDrawList.h"
#include "Engine/UI/UIInput.h"
#include "Platform/GamePlatform.h"
#include "Scenes/ModeScenes.h"
#include "Scenes/PersistentScene.h"
#include "Scenes/SceneRegistry.h"
#include "Shared/OptionReader.h"

namespace {

// Ends in the middle of a sentence: usage() adds the scene names on the next line, so --scene has
// to stay the last entry.
constexpr std::string_view usageHead =
    "usage: mahjong [--headless] [--backend URL] [--data-dir DIR] [--offline]\n"
    "               [--screenshot FILE] [--quit-after SECONDS] [--scene NAME] [--help]\n"
    "  --headless            run the game without a window\n"
    "  --backend URL         play against mahjong-backend at URL, e.g. http://127.0.0.1:8080\n"
    "                        (default: the development backend inside the game)\n"
    "  --data-dir DIR        preferences, backend state and log (default: $XDG_DATA_HOME/mahjong)\n"
    "  --offline             start with no network; F2 in the window or SIGUSR1 toggles it\n"
    "  --screenshot FILE     write a PNG of the last frame on exit\n"
    "  --quit-after SECONDS  stop after that many seconds\n"
    "  --help                show this text\n"
    "  --scene NAME          open one side mode alone, without the game; NAME is one of\n";

// Takes the names from ModeScenes::all(), so a new side mode shows up without an edit here. The
// separator is left out while the list is empty: entries "a" and "b" give "a, b".
std::string usage() {
  std::string text(usageHead);
  std::string names;
  for (const ModeScenes::Entry& entry : ModeScenes::all()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return text + "                        " + names + "\n";
}

// The key that switches the network on and off, as the desktop has no real way to lose it.
constexpr std::string_view networkToggleKey = "F2";
// The window, the screen size given to the platform and the headless screenshot share this size,
// so a run with a window and one without are laid out for the same 540 x 960 screen.
constexpr int windowWidth = 540;
constexpr int windowHeight = 960;

// A quitAfterSeconds of 0 means that the option was not given, because parseSeconds accepts only
// values above 0. Without a sceneIndex the whole game starts.
struct Options {
  bool headless = false;
  std::optional<std::string> backendUrl;
  std::filesystem::path dataDir;
  bool offline = false;
  std::optional<std::filesystem::path> screenshot;
  double quitAfterSeconds = 0;
  // The build index of the side mode opened alone.
  std::optional<int> sceneIndex;
  bool help = false;
};

// Signal handlers may do very little, so they only set these flags. The hooks in runFrames read
// them between frames and do the real work there.
std::atomic<bool> stopRequested = false;
std::atomic<bool> networkToggleRequested = false;

void onStopSignal(int) { stopRequested = true; }
void onNetworkToggleSignal(int) { networkToggleRequested = true; }

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/mahjong;
// otherwise HOME=/home/me gives /home/me/.local/share/mahjong; with neither, the folder is made up
// from the current directory.
std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mahjong";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "mahjong";
  }
  return std::filesystem::current_path() / "mahjong-data";
}

std::optional<double> parseSeconds(std::string_view text) {
  const std::optional<double> value = cli::OptionReader::number<double>(text);
  // Written as "not above 0" so that NaN is refused as well: each comparison with NaN is false,
  // and a test for "0 or less" would let it through.
  if (!value || !(*value > 0)) return std::nullopt;
  return value;
}

// Each name here needs its own branch in readOption, except --quit-after, which is what remains at
// the end. A name added here alone would have its value read as a number of seconds.
constexpr std::array<std::string_view, 5> valueOptions = {"--backend", "--data-dir", "--screenshot", "--quit-after",
                                                          "--scene"};
constexpr std::array<std::string_view, 2> flagOptions = {"--headless", "--offline"};

// Empty when the option was taken, else what is wrong with its value.
std::string readOption(const cli::OptionReader::Option& option, Options& options) {
  const auto [name, value] = option;
  // The flags come before the test for an empty value, since they carry none and would otherwise
  // be reported as missing one.
  if (name == "--headless") {
    options.headless = true;
  } else if (name == "--offline") {
    options.offline = true;
  } else if (value.empty()) {
    return "missing value after " + std::string(name);
  } else if (name == "--backend") {
    if (!value.starts_with("http://") && !value.starts_with("https://")) {
      return "--backend needs an http:// or https:// address";
    }
    options.backendUrl = std::string(value);
  } else if (name == "--data-dir") {
    options.dataDir = value;
  } else if (name == "--screenshot") {
    options.screenshot = value;
  } else if (name == "--scene") {
    // The name is turned into a build index at once, so a misspelt scene stops the program before
    // a window or a log is opened.
    options.sceneIndex = ModeScenes::buildIndexOf(value);
    if (!options.sceneIndex) return "unknown scene " + std::string(value);
  } else if (const auto seconds = parseSeconds(value)) {
    options.quitAfterSeconds = *seconds;
  } else {
    return "--quit-after needs a number of seconds above 0";
  }
  return {};
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options options;
  // Set before the arguments are read, so that --data-dir simply replaces it.
  options.dataDir = defaultDataDir();
  cli::OptionReader reader(argc, argv, valueOptions, flagOptions);
  while (const auto option = reader.next()) {
    error = readOption(*option, options);
    if (!error.empty()) return std::nullopt;
  }
  // A reader that stopped early without an error was asked for help. That comes back as valid
  // options with help set, so an empty result from this function always goes with an error text.
  if (!reader.finished()) {
    error = reader.error();
    if (!error.empty()) return std::nullopt;
    options.help = true;
  }
  return options;
}

void toggleNetwork(engine::Engine& engine) { engine::platform<engine::NetworkReachability>(engine).toggle(); }

// Runs frames until the time is up, the window closes or a stop signal arrives; drawFrame
// answers whether the frame changed what the player sees.
void runFrames(engine::Engine& engine, const Options& options, const std::function<bool()>& pollWindow,
               const std::function<bool()>& drawFrame, const std::function<void(double)>& waitForEvents) {
  // A false from pollEvents ends the run, and a stop request is tested first so that the window is
  // not polled again. A headless run passes no pollWindow and goes on until a signal or the time
  // limit. exchange reads and clears the toggle in one step, so a signal arriving just then is
  // kept for the next frame; two signals within one frame count as one toggle.
  const engine::FrameLoop::Hooks hooks{
      .pollEvents = [&] { return !stopRequested && (!pollWindow || pollWindow()); },
      .afterFrame = [&] { if (networkToggleRequested.exchange(false)) toggleNetwork(engine); },
      .frameChanged = drawFrame,
      .waitForEvents = waitForEvents,
  };
  engine::FrameLoop::run(engine, hooks, options.quitAfterSeconds);
}

// A headless run draws nothing; it compares the frames it would draw.
std::function<bool()> headlessFrameChange(engine::Engine& engine) {
  // std::function copies its target, so the last frame sits behind a shared pointer and all copies
  // compare with the same one. It starts as an empty list and is replaced only when a frame looks
  // different.
  return [&engine, last = std::make_shared<engine::UIDrawList>()] {
    engine::UIDrawList frame = engine::UIDrawList::collect(engine, last->commands().size());
    if (frame.looksLike(*last)) return false;
    *last = std::move(frame);
    return true;
  };
}

int runGame(const Options& options) {
  // Nobody hears a headless run: keep the sound system from probing for a card.
  if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Declared before the window and the key subscription, so both are destroyed while the engine
  // still exists.
  engine::Engine engine;
  // The window first: the databases, the backend and the fonts open while it appears.
  std::unique_ptr<engine::GameWindow> window;
  if (!options.headless) {
    window = std::make_unique<engine::GameWindow>(
        engine, engine::GameWindow::Options{.title = "Mahjong", .width = windowWidth, .height = windowHeight});
  }
  // Has to come before the scenes are loaded and before the input is looked up below, as both rely
  // on what the platform provides to the engine.
  GamePlatform::provide(engine, GamePlatform::Options{.dataDir = options.dataDir,
                                                      .backendUrl = options.backendUrl,
                                                      .offline = options.offline,
                                                      .headless = options.headless,
                                                      .screenWidth = windowWidth,
                                                      .screenHeight = windowHeight});
  registerScenes(engine.sceneManager());
  engine.sceneManager().loadSceneAsync(options.sceneIndex.value_or(PersistentScene::buildIndex));

  auto& input = engine::platform<engine::UIInput>(engine);
  const engine::Subscription networkKey = input.keyPressed.subscribe([&](std::string key) {
    if (key == networkToggleKey) toggleNetwork(engine);
  });

  if (options.headless) {
    runFrames(engine, options, {}, headlessFrameChange(engine), {});
    if (options.screenshot) {
      // Frames were only compared until now, so the picture is drawn here, once and in full, from
      // the state in which the run ended.
      engine::OffscreenRenderer offscreen(windowWidth, windowHeight);
      offscreen.render(engine, true);
      if (!offscreen.saveScreenshot(*options.screenshot)) return 1;
    }
    return 0;
  }

  runFrames(engine, options, [&] { return window->pollEvents(); }, [&] { return window->render(); },
            [&](double seconds) { window->waitForEvents(seconds); });
  // A failed save turns an otherwise good run into exit code 1, so a script can rely on the file
  // after a 0.
  if (options.screenshot && !window->saveScreenshot(*options.screenshot)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = parseOptions(argc, argv, error);
  // Bad options and --help are dealt with before LoggedProgram gets the log's path, so neither of
  // them starts a log.
  if (!options) {
    std::cerr << "mahjong: " << error << '\n' << usage();
    return 2;
  }
  if (options->help) {
    std::cout << usage();
    return 0;
  }
  return engine::LoggedProgram::run("mahjong", options->dataDir / "mahjong.log", [&] {
    // The handlers do not end the process: the frame loop sees the flag and returns normally, so a
    // screenshot is still written after Ctrl-C.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGUSR1, onNetworkToggleSignal);
    return runGame(*options);
  });
}
