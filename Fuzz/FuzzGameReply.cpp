/*
 * Feeds arbitrary backend replies to the game inside one headless engine. The first non-empty
 * input builds the engine and its scene; each such input then becomes a transport response, is
 * decoded, and if it yields a result goes to the hub, followed by a few frames. The Game instance
 * lasts for the whole process, so what one reply changes in the scene can still be there for the
 * next.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/NetworkReachability.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIFactory.h"
#include "GameSupport/LocalDevice.h"
#include "GameSupport/RecordingAnalytics.h"
#include "Services/BackendClient.h"
#include "Services/BackendReplyDecoder.h"
#include "Source/FBController.h"
#include "Source/FirebaseController.h"
#include "Source/PlayFabHUB.h"
#include "Source/PlayerSettings.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/UIServerMessage.h"

namespace {

// Calls go nowhere: the game only ever sees the reply the fuzzer hands it.
class SilentTransport : public services::BackendTransport {
 public:
  // The completion is dropped uncalled, so a request sent while a reply is handled stays
  // unanswered.
  void post(std::string, std::string, std::string, Completion) override {}
};

// A headless engine with the hub, its popup and its input lock in a live scene.
struct Game {
  static constexpr float frameTime = 1.0f / 60.0f;
  static constexpr int sceneIndex = 100;

  std::filesystem::path folder;
  engine::Engine engine{1};
  // Null until build runs during the constructor's engine step; the component itself belongs to
  // the scene.
  PlayFabHUB* hub = nullptr;

  Game() {
    // mkdtemp writes the final name over the X characters, so it needs a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-game-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    testing_support::provideLocalDevice(engine, folder);
    engine.provide(std::make_shared<engine::Application>("1.2.3", "test.mahjong"));
    engine.provide(std::make_shared<engine::NetworkReachability>(true));
    // The explicit type registers the recorder under the interface, not under its own class.
    engine.provide<services::Analytics>(std::make_shared<testing_support::RecordingAnalytics>());
    engine.provide(std::make_shared<services::BackendClient>("MJDEV", std::make_unique<SilentTransport>()));
    // The callback captures this, so a Game must not move; the static in game() stays in place.
    engine.sceneManager().registerScene(sceneIndex, "fuzz", [this](engine::Scene& scene) { build(scene); });
    engine.sceneManager().loadSceneAsync(sceneIndex);
    // The load is only requested above. The hub is used with no further step in between, so this
    // one has to complete it.
    engine.step(frameTime);
  }

  void build(engine::Scene& scene) {
    auto& services = scene.createObject("Services");
    hub = &services.addComponent<PlayFabHUB>();
    services.addComponent<PlayerSettings>();
    services.addComponent<FirebaseController>();
    services.addComponent<FBController>();
    auto& canvas = engine::ui::createCanvas(scene, "Canvas").gameObject();
    auto& lockObject = engine::ui::createRect(canvas, "FullScreenLock", engine::Anchors::stretch(), {}).gameObject();
    auto& lock = lockObject.addComponent<FullScreenLock>();
    lock.bgImage = lockObject.addComponent<engine::Image>();
    lock.waitSpinner = engine::ui::createRect(lockObject, "Spinner").gameObject();
    lock.waitSpinnerText = engine::ui::createRect(lockObject, "SpinnerText").gameObject();
    auto& panel = engine::ui::createRect(canvas, "ServerMessage", engine::Anchors::stretch(), {}).gameObject();
    // Switched off before the popup is added, so that component joins an inactive object and the
    // message starts hidden.
    panel.setActive(false);
    auto& popup = panel.addComponent<UIServerMessage>();
    popup.titleText = engine::ui::createText(panel, "Title", "");
    popup.messageText = engine::ui::createText(panel, "Message", "");
    popup.acceptButton = engine::ui::createRect(panel, "Accept").gameObject();
    popup.acceptText = engine::ui::createText(*popup.acceptButton, "Caption", "");
    popup.cancelButton = engine::ui::createRect(panel, "Cancel").gameObject();
    popup.icon = engine::ui::createImage(panel, "Icon", nullptr);
    hub->uiServerMessage = &popup;
  }
};

Game& game() {
  static Game instance;
  return instance;
}

}  // namespace

// The first byte is the HTTP status, the rest the reply body. A decoded result runs through the
// hub's reply handling and its game actions for a few frames; a refused value is an error the
// engine logs, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Game& on = game();
  // Bytes below 128 give status 200 so that half of the values reach the success path. The others
  // give an error status: 128 becomes 528, 199 becomes 599 and 200 wraps to 400. A one-byte input
  // has an empty body.
  const services::TransportResponse response{data[0] < 128 ? 200 : 400 + data[0] % 200,
                                             std::string(reinterpret_cast<const char*>(data + 1), size - 1), ""};
  const auto decoded = services::BackendReplyDecoder::decodeExecute(response);
  const auto* result = std::get_if<services::ExecuteResult>(&decoded);
  if (!result) return 0;
  // Standard exceptions count as a refused reply; anything else thrown ends the run as a finding.
  try {
    on.hub->OnGameActionSuccess(result->functionResult);
  } catch (const std::exception&) {
  }
  // Gives routines started by the reply about 0.05 seconds of game time to run.
  for (int frame = 0; frame < 3; ++frame) on.engine.step(Game::frameTime);
  // Routines still waiting would otherwise resume during the next input's frames and make its
  // outcome depend on this one.
  on.hub->stopAllRoutines();
  return 0;
}
