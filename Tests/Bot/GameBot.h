#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"

class MahjongBoard;
class MahjongTile;

namespace game_bot {

// Plays a running game as a player would: every move is a tap through the game's own input
// (UIInput) on what the screen shows. It taps free matching pairs, found from the board's own
// state, at a set pace of game time, and answers whatever holds play up: the how-to-play card,
// the policy and ad-consent questions, the piggy-bank offer, message popups (Retry, OK), the
// no-internet screen, the no-moves popup (shuffle), the wallet tutorial, the board-won popup
// (next game); a board that no shuffle can go on with is left through the menu's new game. Ads
// are left to close by themselves. Attach it to an engine that runs the game
// scene and call act() after every frame.
class GameBot {
 public:
  struct Options {
    // Game seconds between two taps.
    double pace = 0.25;
    // Chooses among the free pairs and between the answers of a question.
    std::uint64_t seed = 1;
  };

  struct Counters {
    // Boards that came into play, dealt or resumed, each game id counted once.
    int boardsStarted = 0;
    // Boards whose win popup offered the next game.
    int boardsWon = 0;
    int pairsMatched = 0;
    int tilesTapped = 0;
    // Taps that no button or tile took, or that another object took.
    int tapsMissed = 0;
    int shuffles = 0;
    // Boards left through the menu's new game: no shuffle could go on with them.
    int boardsAbandoned = 0;
    int popupsAnswered = 0;
    int questionsAnswered = 0;
    int adsWaitedFor = 0;
  };

  // A board as the client holds it the first time it comes into play.
  struct BoardInPlay {
    std::uint64_t gameId = 0;
    // The pair progress the board was built with, in match order.
    std::vector<std::int32_t> progress;
    int tilesLeft = 0;
  };

  GameBot(engine::Engine& engine, Options options);

  // Looks at the game once; acts when the pace allows.
  void act();

  const Counters& counters() const { return counters_; }
  // What the game shows now, for a report of where play stalled.
  std::string describe() const;
  // Game seconds since the bot last saw play move on (a tap taken, a board come into play).
  double secondsSinceProgress() const;
  // Called each time the client has built a board and made it ready for play: a dealt board, or
  // one resumed at start-up (also when its replayed progress left no tile).
  std::function<void(const BoardInPlay&)> onBoardInPlay;
  // Called after a tap matched a pair, with the server indices of its two tiles; the game has
  // stored the pair progress by then.
  std::function<void(std::int32_t, std::int32_t)> onPairMatched;
  // Called when a board's win popup offers the next game, with that board's game id.
  std::function<void(std::uint64_t)> onBoardWon;

 private:
  engine::Scene* gameScene() const;
  bool boardInPlay() const;
  void noticeBoard();
  bool waitForAd();
  bool answerBlockingScreen(engine::Scene& scene);
  bool answerPopup();
  bool answerQuestion(engine::Scene& scene);
  bool closeScreen(engine::Scene& scene);
  bool answerEndOfBoard();
  bool answerNoMoves();
  bool leaveBoardThroughMenu();
  void tapNextTile();
  std::optional<std::pair<MahjongTile*, MahjongTile*>> pickFreePair();
  bool tap(const engine::GameObject& object);
  bool tapIfActive(const engine::GameObject* object);
  bool choose();
  void progressed();

  engine::Engine& engine_;
  Options options_;
  std::mt19937_64 random_;
  Counters counters_;
  double nextActionAt_ = 0;
  double lastProgressAt_ = 0;
  // The board component last looked at, and whether it was ready for play then.
  engine::Ref<MahjongBoard> boardLookedAt_;
  bool boardWasReady_ = false;
  std::optional<std::uint64_t> boardCounted_;
  std::optional<std::uint64_t> boardWon_;
  bool adSeen_ = false;
  // Shuffles asked for since the last match: without gems each brings the no-moves popup back.
  int shufflesWithoutMatch_ = 0;
};

}  // namespace game_bot
