#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/NetworkReachability.h"
#include "Engine/Device/SafeArea.h"
#include "Engine/Render/RenderFacilities.h"
#include "Engine/UI/AudioOutput.h"
#include "Engine/UI/UIInput.h"
#include "Scenes/GameSceneBuilder.h"
#include "Services/Analytics.h"
#include "Services/BackendClient.h"
#include "Services/BackendTransport.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/MahjongBoard.h"
#include "Source/MahjongTile.h"
#include "Source/PlayFabHUB.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UIPolicyScreen.h"
#include "Support/Harness.h"
#include "GameSupport/LocalDevice.h"
#include "Support/RecordingAudioOutput.h"
#include "Support/TemporaryFolder.h"

// The whole game scene, headless, on the manual clock: what the end of a board and the
// end-to-end tests play on. The backend comes as a transport of the test's choice.
namespace game_world {

class SilentAnalytics : public services::Analytics {
 public:
  void logEvent(const std::string&, const std::vector<services::AnalyticsParameter>&) override {}
  void setUserProperty(const std::string&, const std::string&) override {}
};

// A backend the test answers by hand, request by request, between frames: the manual clock
// then decides exactly when each reply arrives.
class HeldBackend {
  struct State;

 public:
  struct Request {
    std::string path;
    engine::Json body;
    services::BackendTransport::Completion completion;

    std::string functionName() const { return body.value("FunctionName", ""); }
    engine::Json parameter() const { return body.value("FunctionParameter", engine::Json()); }
  };

  // The transport to hand to the game; it files every request here.
  std::unique_ptr<services::BackendTransport> transport() {
    class Transport : public services::BackendTransport {
     public:
      explicit Transport(std::shared_ptr<State> state) : state_(std::move(state)) {}
      void post(std::string path, std::string, std::string body, Completion completion) override {
        state_->pending.push_back({std::move(path), engine::Json::parse(body), std::move(completion)});
        state_->asked.push_back(state_->pending.back().functionName());
      }

     private:
      std::shared_ptr<State> state_;
    };
    return std::make_unique<Transport>(state_);
  }

  bool waiting(const std::string& functionName) const { return find(functionName) != nullptr; }
  const Request& request(const std::string& functionName) const {
    if (const Request* found = find(functionName)) return *found;
    throw std::runtime_error("no request for " + functionName + " is waiting");
  }
  // Every function asked for so far, answered or not, in order.
  const std::vector<std::string>& asked() const { return state_->asked; }

  void answerLogin() {
    answer("", R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","NewlyCreated":true,"SessionTicket":"T1"}})",
           true);
  }
  void answer(const std::string& functionName, const std::string& resultJson) {
    answer(functionName,
           R"({"code":200,"status":"OK","data":{"FunctionName":")" + functionName + R"(","Revision":1,"FunctionResult":)" +
               resultJson + "}}",
           false);
  }
  // Answers with a failed call: the HTTP status and the error body the backend sends.
  void fail(const std::string& functionName, int status, const std::string& errorBody) {
    answer(functionName, errorBody, false, status);
  }

 private:
  const Request* find(const std::string& functionName) const {
    for (const Request& pending : state_->pending) {
      if (pending.functionName() == functionName) return &pending;
    }
    return nullptr;
  }
  void answer(const std::string& functionName, const std::string& body, bool login, int status = 200) {
    auto& pending = state_->pending;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      const bool fits = login ? it->path == services::BackendClient::loginPath : it->functionName() == functionName;
      if (!fits) continue;
      const auto completion = it->completion;
      pending.erase(it);
      completion(services::TransportResponse{status, body, ""});
      return;
    }
    throw std::runtime_error("no request for " + (login ? std::string("the login") : functionName) + " is waiting");
  }

  struct State {
    std::vector<Request> pending;
    // The login is filed under the empty name.
    std::vector<std::string> asked;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class GameWorld {
 public:
  struct Options {
    // Sprites, fonts and the audio device, as the window has them; only screenshots need them.
    bool assets = false;
    // Completions come from another thread: frames then leave it a moment of wall-clock time.
    bool realNetwork = false;
    std::uint64_t seed = 1;
    // The device's data folder (its preferences and id); empty for a folder of the world's own.
    // A second world on the same folder is the game started again on that device.
    std::filesystem::path deviceFolder;
  };

  GameWorld(std::unique_ptr<services::BackendTransport> transport, Options options)
      : harness(options.seed), realNetwork_(options.realNetwork) {
    auto& engine = harness.engine();
    if (options.assets) engine::RenderFacilities::provide(engine);
    engine.provide<engine::AudioOutput>(audio);
    device = testing_support::provideLocalDevice(engine, options.deviceFolder.empty() ? folder.path() : options.deviceFolder);
    engine.provide(std::make_shared<engine::Application>("1.0.0", "test.mahjong"));
    engine.provide(network);
    engine.provide(std::make_shared<engine::SafeArea>(1080, 1920));
    engine.provide<services::Analytics>(std::make_shared<SilentAnalytics>());
    engine.provide(std::make_shared<services::BackendClient>("MJDEV", std::move(transport)));
  }

  void loadGameScene() {
    scene_ = &harness.loadScene([](engine::Scene& scene) { GameSceneBuilder(scene).build(); },
                                GameSceneBuilder::buildIndex);
  }

  engine::Scene& scene() const { return *scene_; }
  MahjongBoard& board() const { return *MahjongBoard::instance; }
  PlayFabHUB& hub() const { return *PlayFabHUB::instance; }
  bool lockUp() const { return FullScreenLock::instance->gameObject().activeSelf(); }
  bool spinnerUp() const { return lockUp() && FullScreenLock::instance->waitSpinner->activeSelf(); }
  bool noMovesPopupUp() const { return GameOverScreen::instance->gameObject().activeSelf(); }
  bool winPopupUp() const { return GameWinScreen::instance->gameObject().activeSelf(); }
  bool nextGameButtonUp() const { return winPopupUp() && GameWinScreen::instance->buttonRT->gameObject().activeSelf(); }
  std::string satoshiBalanceShown() const { return hub().satoshiCurrencyCounter->text->text; }
  std::string gemBalanceShown() const { return hub().gemsCurrencyCounter->text->text; }

  bool walletTutorialUp() const {
    for (const auto& object : board().walletTutorialObjects) {
      if (object && object->activeSelf()) return true;
    }
    return false;
  }

  // Accepts the policy a new player is asked for at start-up, as the player does; false when it
  // did not show within the game seconds.
  bool acceptPolicy(double maxGameSeconds = 60) {
    if (!runUntil([] { return UIPolicyScreen::instance && UIPolicyScreen::instance->isShowing(); }, maxGameSeconds)) {
      return false;
    }
    tap(*UIPolicyScreen::instance->acceptButton);
    return true;
  }

  // Opens the cash-out screen from the balance bar and closes it again, as the wallet tutorial
  // asks the player to.
  void visitCashOutScreen() {
    tap(*scene().find("Canvas/BalanceBar/PiggyBank"));
    harness.frames(2);
    tap(*scene().find("Canvas/WithdrawScreen/Panel/CloseButton"));
    harness.frames(1);
  }

  // Steps until the next-game button is up and the lock down, following a wallet tutorial on
  // the way; false when the button did not come within the game seconds of each wait.
  bool runToNextGameButton(double maxGameSeconds = 60) {
    const auto ready = [this] { return nextGameButtonUp() && !lockUp(); };
    if (!runUntil([&] { return ready() || walletTutorialUp(); }, maxGameSeconds)) return false;
    if (walletTutorialUp()) visitCashOutScreen();
    return runUntil(ready, maxGameSeconds);
  }

  // The player can tap tiles: the board is in play and nothing lies over it.
  bool boardInPlay() const {
    return board().playerIsReady && !board().tileList.empty() && !lockUp() && !noMovesPopupUp() &&
           !UIInternetScreen::instance->isShowing();
  }

  // Steps frames until the condition holds; false when it did not within the game seconds.
  bool runUntil(const std::function<bool()>& condition, double maxGameSeconds = 60) {
    const double until = engine::Time::time() + maxGameSeconds;
    while (!condition()) {
      if (engine::Time::time() >= until) return false;
      harness.frames(1);
      if (realNetwork_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A tap on the middle of the object, as the player makes it; throws when nothing takes it.
  void tap(const engine::GameObject& object) {
    if (!engine::platform<engine::UIInput>(harness.engine()).clickObject(object)) {
      throw std::runtime_error("nothing took the tap on " + object.name());
    }
  }

  // Taps the board's first two tiles, one after the other: the match that wins a two-tile board.
  void tapFirstTwoTiles() {
    tap(board().tileList.at(0)->gameObject());
    tap(board().tileList.at(1)->gameObject());
  }

  // Two free tiles of one face, the first such pair in draw order.
  std::optional<std::pair<MahjongTile*, MahjongTile*>> freePair() const {
    std::vector<MahjongTile*> free;
    for (const auto& mt : board().tileList) {
      if (mt && board().tileCanBeSelected(*mt)) free.push_back(mt.get());
    }
    for (std::size_t i = 0; i < free.size(); ++i) {
      for (std::size_t j = i + 1; j < free.size(); ++j) {
        if (free[i]->tileID == free[j]->tileID) return std::pair(free[i], free[j]);
      }
    }
    return std::nullopt;
  }

  // Clears the board by tapping free pairs; a board without a move is shuffled through the
  // no-moves popup when the free shuffle does not come. False when play got stuck.
  bool clearBoardByTaps() {
    while (!board().tileList.empty()) {
      if (!runUntil([this] { return boardInPlay() || noMovesPopupUp(); }, 30)) return false;
      if (noMovesPopupUp()) {
        const engine::Ref<engine::GameObject> shuffle = GameOverScreen::instance->shuffleButton;
        if (!shuffle->activeSelf()) return false;
        tap(*shuffle);
        shufflesBought += 1;
        continue;
      }
      const auto pair = freePair();
      if (!pair) {
        if (!runUntil([this] { return lockUp() || noMovesPopupUp(); }, 1)) return false;
        continue;
      }
      tap(pair->first->gameObject());
      tap(pair->second->gameObject());
    }
    return true;
  }

  // Outlives the engine, whose store saves into it when it goes.
  testing_support::TemporaryFolder folder;
  testing_support::Harness harness;
  std::shared_ptr<testing_support::RecordingAudioOutput> audio = std::make_shared<testing_support::RecordingAudioOutput>();
  std::shared_ptr<engine::NetworkReachability> network = std::make_shared<engine::NetworkReachability>(true);
  std::shared_ptr<engine::DeviceInfo> device;
  int shufflesBought = 0;

 private:
  bool realNetwork_ = false;
  engine::Scene* scene_ = nullptr;
};

// Answers the start-up of a loaded game scene: the login, the configuration and the given reply
// to "refreshGameStatus" ("new_game" or "resume_game"); false when the start-up stalled.
inline bool answerStartUp(GameWorld& world, HeldBackend& backend, const std::string& statusReply) {
  if (!world.runUntil([&] { return backend.waiting(""); })) return false;
  backend.answerLogin();
  if (!world.runUntil([&] { return backend.waiting("getConfig"); })) return false;
  backend.answer("getConfig", R"({"gameActions":[{"actionName":"get_config"}]})");
  if (!world.runUntil([&] { return backend.waiting("refreshGameStatus"); })) return false;
  backend.answer("refreshGameStatus", statusReply);
  return true;
}

// Starts the game against a held backend and deals it the board of the given reply to
// "refreshGameStatus"; false when the start-up stalled.
inline bool startWithStatus(GameWorld& world, HeldBackend& backend, const std::string& statusReply) {
  world.loadGameScene();
  return answerStartUp(world, backend, statusReply);
}

// The reply that deals a new board of the given description.
inline std::string newGameReply(const std::string& board, int shuffleCost = 0) {
  return R"({"SA":0,"GM":10,"gamesWon":0,"gameActions":[{"actionName":"new_game","board":)" + board +
         R"(,"gameID":5,"shuffleCost":)" + std::to_string(shuffleCost) + R"(,"rookie":true}]})";
}

}  // namespace game_world
