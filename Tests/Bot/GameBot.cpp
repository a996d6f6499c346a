#include "Bot/GameBot.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Vector2.h"
#include "Engine/UI/UIInput.h"
#include "Source/AdUnit.h"
#include "Source/AdsManager.h"
#include "Source/AppRelauncher.h"
#include "Source/GameOverScreen.h"
#include "Source/GameWinScreen.h"
#include "Source/MahjongBoard.h"
#include "Source/MahjongTile.h"
#include "Source/PlayFabHUB.h"
#include "Source/ReviewController.h"
#include "Source/UI/BurgerButton.h"
#include "Source/UI/FullScreenLock.h"
#include "Source/UI/UIInternetScreen.h"
#include "Source/UI/UIPolicyScreen.h"
#include "Source/UI/UIPrizeWheel.h"
#include "Source/UI/UIScreenGameInfo.h"
#include "Source/UI/UIScreenGreedyPig.h"
#include "Source/UI/UIScreenRelevantAds.h"
#include "Source/UI/UIServerMessage.h"
#include "Source/UI/UISocialSharing.h"
#include "Source/UI/UIWithdrawScreen.h"

namespace game_bot {
namespace {

// Null counts as not showing, so the result of a lookup can be passed in unchecked.
bool shows(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

template <class T>
bool shows(const engine::Ref<T>& component) {
  return component && component->gameObject().activeInHierarchy();
}

// The first object of that name under the object, depth first.
const engine::GameObject* descendant(const engine::GameObject& object, const std::string& name) {
  // The starting object itself is not compared, and each child is compared before its own children
  // are searched.
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const engine::GameObject& child = object.child(i);
    if (child.name() == name) return &child;
    if (const engine::GameObject* found = descendant(child, name)) return found;
  }
  return nullptr;
}

bool anyShowing(const std::vector<engine::Ref<AdUnit>>& units) {
  return std::any_of(units.begin(), units.end(), [](const engine::Ref<AdUnit>& unit) { return unit && unit->showingAd; });
}

bool lockUp() { return shows(FullScreenLock::instance); }

// Every tile at its place: none flies in with the deal or moves with a shuffle, where a tap at
// its centre would land on another.
bool tilesAtRest(const MahjongBoard& board) {
  // In the units of anchoredPosition: a tile 0.3 from its grid place is at rest, one 0.5 away is
  // not. A null entry or a tile without a RectTransform does not hold the bot up.
  constexpr float nearEnough = 0.5f;
  return std::all_of(board.tileList.begin(), board.tileList.end(), [](const engine::Ref<MahjongTile>& mt) {
    const engine::RectTransform* rect = mt ? engine::RectTransform::of(mt->gameObject()) : nullptr;
    return !rect || engine::Vector2::distance(rect->anchoredPosition,
                                              MahjongTile::gridPosition(mt->layer, mt->x, mt->y)) < nearEnough;
  });
}

}  // namespace

// Progress is counted from the engine's present time, so a bot attached to an engine that has
// already run does not start out looking stalled.
GameBot::GameBot(engine::Engine& engine, Options options)
    : engine_(engine), options_(options), random_(options.seed), lastProgressAt_(engine.clock().time) {}

double GameBot::secondsSinceProgress() const { return engine_.clock().time - lastProgressAt_; }

void GameBot::progressed() { lastProgressAt_ = engine_.clock().time; }

engine::Scene* GameBot::gameScene() const {
  engine::Scene* scene = engine_.sceneManager().sceneByBuildIndex(AppRelauncher::gameSceneBuildIndex);
  return scene && scene->isLive() ? scene : nullptr;
}

void GameBot::act() {
  engine::Scene* scene = gameScene();
  if (!scene || !PlayFabHUB::instance || !MahjongBoard::instance) return;
  // Comes before the pace and ad checks, because the ready flag has to be followed on every frame
  // for its rise to be seen.
  noticeBoard();
  const double now = engine_.clock().time;
  if (now < nextActionAt_ || waitForAd()) return;
  // The pace is set here too, since an answer may be true without a tap, as while the prize wheel
  // spins.
  if (answerBlockingScreen(*scene) || answerEndOfBoard()) {
    nextActionAt_ = now + options_.pace;
    return;
  }
  // A tap that missed above waits for the pace as well.
  if (now < nextActionAt_ || !boardInPlay()) return;
  // The board checks for a move after every match, but not after a shuffle.
  if (!MahjongBoard::instance->hasFreePair()) {
    // This only opens the menu. Once the pace has passed, answerBlockingScreen() finds the menu
    // open and taps its new game button.
    leaveBoardThroughMenu();
    return;
  }
  tapNextTile();
}

bool GameBot::boardInPlay() const {
  // An empty tile list is not in play: a cleared board is left to the win popup, not searched for
  // pairs.
  const MahjongBoard& board = *MahjongBoard::instance;
  return board.playerIsReady && !board.tileList.empty() && !lockUp() && !shows(GameOverScreen::instance) &&
         !shows(GameWinScreen::instance) && !shows(UIPrizeWheel::instance) && !(UIInternetScreen::instance && UIInternetScreen::instance->isShowing());
}

// Building a board clears the ready flag and the hub sets it once the board may be played, so
// each board shows as one rise of the flag (a scene reloaded brings a new board component).
// Without the flag the hub's game id may already name a board that is not built yet.
void GameBot::noticeBoard() {
  const PlayFabHUB& hub = *PlayFabHUB::instance;
  const MahjongBoard& board = *MahjongBoard::instance;
  if (boardLookedAt_.get() != &board) {
    boardLookedAt_ = MahjongBoard::instance;
    boardWasReady_ = false;
  }
  const bool ready = hub.hasGameStatus && board.playerIsReady;
  const bool rose = ready && !boardWasReady_;
  boardWasReady_ = ready;
  if (!rose) return;
  // The same game made ready again, after a scene reload for example, still calls onBoardInPlay
  // below but does not raise the count.
  if (boardCounted_ != hub.serverGameID) counters_.boardsStarted += 1;
  boardCounted_ = hub.serverGameID;
  progressed();
  if (onBoardInPlay) {
    onBoardInPlay(BoardInPlay{hub.serverGameID, board.pairedTilesProgress, static_cast<int>(board.tileList.size())});
  }
}

std::string GameBot::describe() const {
  if (!gameScene() || !PlayFabHUB::instance || !MahjongBoard::instance) return "no game scene";
  const PlayFabHUB& hub = *PlayFabHUB::instance;
  const MahjongBoard& board = *MahjongBoard::instance;
  int free = 0;
  // A null entry is part of the tile total in the text but never counts as free.
  for (const auto& mt : board.tileList) free += mt && board.tileCanBeSelected(*mt) ? 1 : 0;
  std::string text = "board " + std::to_string(hub.serverGameID) + ": " + std::to_string(board.tileList.size()) +
                     " tiles, " + std::to_string(free) + " free, " + (board.hasFreePair() ? "a" : "no") +
                     " free pair; ready " + (board.playerIsReady ? "yes" : "no") + ", gems " +
                     std::to_string(hub.gems) + ", shuffle cost " + std::to_string(hub.shuffleCost);
  const std::pair<const char*, bool> screens[] = {
      {"input lock", lockUp()},
      {"message popup", UIServerMessage::instance && UIServerMessage::instance->isShowing()},
      {"no-internet screen", UIInternetScreen::instance && UIInternetScreen::instance->isShowing()},
      {"no-moves popup", shows(GameOverScreen::instance)},
      {"board-won popup", shows(GameWinScreen::instance)},
      {"prize wheel", shows(UIPrizeWheel::instance)},
      {"cash-out screen", shows(UIWithdrawScreen::instance)},
  };
  for (const auto& [name, up] : screens) {
    if (up) text += std::string("; ") + name + " up";
  }
  return text;
}

bool GameBot::waitForAd() {
  const engine::Ref<AdsManager>& ads = AdsManager::instance;
  const bool showing = ads && (anyShowing(ads->interstitialAdUnits) || anyShowing(ads->rewardedAdUnits));
  // Counts the change from no ad to an ad, not each look: an ad seen on 300 looks in a row adds
  // one. Marking progress below keeps a long ad from passing for a stall in game time.
  if (showing && !adSeen_) counters_.adsWaitedFor += 1;
  adSeen_ = showing;
  if (showing) progressed();
  return showing;
}

bool GameBot::answerBlockingScreen(engine::Scene& scene) {
  // Popups are tried first, then questions, the menu and the remaining screens. False means that
  // nothing was answered, though a missed tap has by then put off the next action.
  if (answerPopup()) {
    counters_.popupsAnswered += 1;
    return true;
  }
  if (answerQuestion(scene)) {
    counters_.questionsAnswered += 1;
    return true;
  }
  if (BurgerButton::instance && shows(BurgerButton::instance->burgerMenuScreen.get())) {
    // The bot opens the menu only to leave a board.
    const bool left = tapIfActive(BurgerButton::instance->burgerMenuScreen->findChild("Panel/NewGameButton"));
    if (left) {
      counters_.boardsAbandoned += 1;
      // The streak belongs to the board being left, so the next one gets its full number of
      // shuffles.
      shufflesWithoutMatch_ = 0;
    }
    return left;
  }
  return closeScreen(scene);
}

bool GameBot::answerPopup() {
  if (UIServerMessage::instance && UIServerMessage::instance->isShowing()) {
    // The cancel button is tried when the accept button is not showing or its tap was missed.
    // While this popup is up the no-internet screen is not looked at.
    return tapIfActive(UIServerMessage::instance->acceptButton.get()) ||
           tapIfActive(UIServerMessage::instance->cancelButton.get());
  }
  return UIInternetScreen::instance && UIInternetScreen::instance->isShowing() &&
         tapIfActive(UIInternetScreen::instance->retryButton.get());
}

bool GameBot::closeScreen(engine::Scene& scene) {
  if (shows(UIPrizeWheel::instance)) {
    const UIPrizeWheel& wheel = *UIPrizeWheel::instance;
    // A spin ends by itself; nothing under the wheel takes a tap meanwhile.
    if (wheel.isSpinning()) return true;
    // Spins as long as the spin button is showing and takes the tap, and otherwise closes the
    // wheel.
    return tapIfActive(wheel.spinButton.get()) || tapIfActive(wheel.closeButton.get());
  }
  for (const engine::GameObject* closing :
       {shows(UIWithdrawScreen::instance) ? &UIWithdrawScreen::instance->gameObject() : nullptr,
        shows(ReviewController::instance) ? &ReviewController::instance->gameObject() : nullptr}) {
    // The first of the two screens that shows decides the result, so the second waits for a later
    // look.
    if (closing) return tapIfActive(descendant(*closing, "CloseButton"));
  }
  if (shows(UISocialSharing::instance)) return tapIfActive(descendant(UISocialSharing::instance->gameObject(), "LaterButton"));
  const auto& tutorial = MahjongBoard::instance->walletTutorialObjects;
  if (std::any_of(tutorial.begin(), tutorial.end(), [](const auto& object) { return shows(object.get()); })) {
    // The tutorial points at the wallet: the cash-out screen opens from the balance bar.
    return tapIfActive(scene.find("Canvas/BalanceBar/PiggyBank"));
  }
  return false;
}

bool GameBot::answerQuestion(engine::Scene& scene) {
  if (UIPolicyScreen::instance && UIPolicyScreen::instance->isShowing()) {
    return tapIfActive(UIPolicyScreen::instance->acceptButton.get());
  }
  const UIScreenGameInfo* info = scene.findComponent<UIScreenGameInfo>();
  if (info && shows(&info->gameObject())) return tapIfActive(info->gameObject().findChild("Panel/AcceptButton"));
  const PlayFabHUB& hub = *PlayFabHUB::instance;
  if (shows(hub.uiScreenRelevantAds)) {
    // The choice is drawn anew on each try, so after a missed tap the next try may give the other
    // answer.
    return tapIfActive(hub.uiScreenRelevantAds->gameObject().findChild(choose() ? "Card/AcceptButton" : "Card/DenyButton"));
  }
  if (shows(hub.uiScreenGreedyPig)) {
    const UIScreenGreedyPig& offer = *hub.uiScreenGreedyPig;
    if (shows(offer.rewardGrantedPanel.get())) return tapIfActive(offer.rewardGrantedPanel->findChild("DismissButton"));
    if (shows(offer.rewardOfferPanel.get())) {
      return tapIfActive(offer.rewardOfferPanel->findChild(choose() ? "AcceptButton" : "DenyButton"));
    }
  }
  return false;
}

bool GameBot::answerEndOfBoard() {
  if (shows(GameOverScreen::instance) && !lockUp()) return answerNoMoves();
  const engine::Ref<GameWinScreen>& win = GameWinScreen::instance;
  // The win counts only once the popup's button can be seen and no lock is up; until then the
  // board is looked at again on later frames.
  if (!shows(win) || lockUp() || !win->buttonRT || !shows(&win->buttonRT->gameObject())) return false;
  const std::uint64_t gameId = PlayFabHUB::instance->serverGameID;
  // The win is recorded before the tap and once for each game id in turn. If the tap for game 7
  // misses, the next try finds boardWon_ at 7 and only taps again.
  if (boardWon_ != gameId) {
    boardWon_ = gameId;
    counters_.boardsWon += 1;
    if (onBoardWon) onBoardWon(gameId);
  }
  return tap(win->buttonRT->gameObject());
}

bool GameBot::answerNoMoves() {
  constexpr int shufflesBeforeLeaving = 3;
  // With the streak at 0, 1 or 2 a shuffle is tried; at 3 the board is left through the menu. The
  // menu is also the way out when the shuffle button is not showing or does not take the tap.
  if (shufflesWithoutMatch_ < shufflesBeforeLeaving && tapIfActive(GameOverScreen::instance->shuffleButton.get())) {
    counters_.shuffles += 1;
    shufflesWithoutMatch_ += 1;
    return true;
  }
  return leaveBoardThroughMenu();
}

// The menu button first; the open menu's new game is answered with the other screens.
bool GameBot::leaveBoardThroughMenu() {
  return BurgerButton::instance && tapIfActive(&BurgerButton::instance->gameObject());
}

void GameBot::tapNextTile() {
  MahjongBoard& board = *MahjongBoard::instance;
  // Returns without setting the pace, so the tiles are looked at again on the next frame.
  if (!tilesAtRest(board)) return;
  MahjongTile* next = nullptr;
  if (board.selectedTile) {
    // The second tile of the pair: any free tile of the selected face.
    for (const auto& mt : board.tileList) {
      if (mt && mt.get() != board.selectedTile.get() && mt->tileID == board.selectedTile->tileID &&
          board.tileCanBeSelected(*mt)) {
        next = mt.get();
        break;
      }
    }
  }
  // Reached with nothing selected, or when no free tile matches the selected one. Only the first
  // tile of the pair is tapped now; a later call finds it selected and taps its partner.
  if (!next) {
    const auto pair = pickFreePair();
    if (!pair) return;
    next = pair->first;
  }
  const std::size_t tilesBefore = board.tileList.size();
  if (!tap(next->gameObject())) return;
  counters_.tilesTapped += 1;
  // A match shows as a shorter tile list right after the tap: with 20 tiles, the first tap of a
  // pair leaves 20 and ends here, while the matching tap leaves fewer.
  if (board.tileList.size() >= tilesBefore) return;
  counters_.pairsMatched += 1;
  shufflesWithoutMatch_ = 0;
  const auto& progress = board.pairedTilesProgress;
  // The newest pair is at the end: progress 4, 9, 12, 3 reports 12 and 3. The size check also
  // keeps the unsigned subtraction from wrapping.
  if (onPairMatched && progress.size() >= 2) onPairMatched(progress[progress.size() - 2], progress.back());
}

// A random free pair, taken from the highest layer that has one: clearing the top first frees
// the most tiles below.
std::optional<std::pair<MahjongTile*, MahjongTile*>> GameBot::pickFreePair() {
  const MahjongBoard& board = *MahjongBoard::instance;
  std::vector<MahjongTile*> free;
  for (const auto& mt : board.tileList) {
    if (mt && board.tileCanBeSelected(*mt)) free.push_back(mt.get());
  }
  std::vector<std::pair<MahjongTile*, MahjongTile*>> pairs;
  int topLayer = -1;
  for (std::size_t i = 0; i < free.size(); ++i) {
    for (std::size_t j = i + 1; j < free.size(); ++j) {
      if (free[i]->tileID != free[j]->tileID) continue;
      const int layer = std::max(free[i]->layer, free[j]->layer);
      // A pair ranks by the higher of its two layers. Pairs found on layers 1, 3, 2 and 3 leave
      // two candidates: the first 3 clears the 1, the 2 is skipped and the second 3 is added.
      // Starting from -1 lets layer 0 qualify.
      if (layer > topLayer) pairs.clear();
      if (layer >= topLayer) {
        topLayer = layer;
        pairs.emplace_back(free[i], free[j]);
      }
    }
  }
  if (pairs.empty()) return std::nullopt;
  // Both bounds of the distribution are inclusive, hence size minus one, which needs the empty
  // check above.
  return pairs[std::uniform_int_distribution<std::size_t>(0, pairs.size() - 1)(random_)];
}

bool GameBot::tap(const engine::GameObject& object) {
  nextActionAt_ = engine_.clock().time + options_.pace;
  const engine::GameObject* took = engine::platform<engine::UIInput>(engine_).clickObject(object);
  if (took != &object) {
    counters_.tapsMissed += 1;
    return false;
  }
  progressed();
  return true;
}

bool GameBot::tapIfActive(const engine::GameObject* object) { return shows(object) && tap(*object); }

// Draws from the same generator as pickFreePair(), so each answer also shifts the pair choices
// that follow.
bool GameBot::choose() { return std::bernoulli_distribution(0.5)(random_); }

}  // namespace game_bot
