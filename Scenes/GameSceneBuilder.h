#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Source/AppRelauncher.h"

class AdsManager;
class AudioController;
class Bootstrap;
class BurgerButton;
class BurgerMenu;
class CurrencyCounter;
class CanvasController;
class FireworksDisplay;
class FullScreenLock;
class GameOverScreen;
class GameWinScreen;
class GoalController;
class MahjongBoard;
class PlayFabHUB;
class PlayerSettings;
class ProgressBar;
class ReviewController;
class RewardController;
class SettingsScreen;
class TMPHyperlink;
class UIInternetScreen;
class UIPolicyScreen;
class UIPrizeWheel;
class UIPrizeWheelIcon;
class UIScreenGameInfo;
class UIScreenGreedyPig;
class UIScreenRelevantAds;
class UIServerMessage;
class UIWithdrawScreen;
class UISocialSharing;

// Builds the game scene (build index 1) in code. Each area of the scene has its own build
// function in its own file (Scenes/GameScene<Area>.cpp); an area keeps in the members below what
// the other areas link to, and link() sets every link between areas in one place.
class GameSceneBuilder {
 public:
  static constexpr int buildIndex = AppRelauncher::gameSceneBuildIndex;
  static constexpr const char* sceneName = "Mahjong";
  // The balance bar across the top of the root canvas; the board and the goal meter lie below it.
  static constexpr float balanceBarHeight = 170;
  // The piggy bank's place in the balance bar, from the bar's centre; the wallet lesson points at it.
  static constexpr float piggyBankX = -390;

  // What the board area makes that the other areas link to.
  struct BoardArea {
    MahjongBoard& board;
    RewardController& rewardController;
  };

  explicit GameSceneBuilder(engine::Scene& scene) : scene_(scene) {}

  void build();

  // The table, the board and its tiles, the reward panel and the flying rewards on the root
  // canvas (GameSceneBoard.cpp); the board's tests build their board with it too.
  static BoardArea buildBoard(engine::GameObject& canvas);
  // The popups the hub reports through, on the given overlay (GameSceneShell.cpp); the hub's
  // tests build theirs with them too.
  static UIInternetScreen& buildInternetScreen(engine::GameObject& layers);
  static UIServerMessage& buildServerMessage(engine::GameObject& layers);

 private:
  // The hub, the start-up sequence, the preferences, the analytics glue and the balance bar
  // (GameSceneHub.cpp); the balance bar lies on the shell's root canvas.
  void buildHub();
  void buildBalanceBar();
  void linkHub();
  // The canvases, input lock, popups, start-up screens and widgets (GameSceneShell.cpp).
  void buildShell();
  void linkBoard();
  // The goals and their meter, the no-moves and board-won popups, the fireworks and the wallet
  // tutorial (GameSceneEnd.cpp).
  void buildEndOfBoard();
  void linkEndOfBoard();
  // The cash-out screen, the rate-us popup and the force-update screen (GameSceneCashOut.cpp).
  void buildCashOut();
  void linkCashOut();
  // The menu button, the side menu and the settings panel (GameSceneMenu.cpp).
  void buildMenu();
  void linkMenu();
  // The piggy-bank offer, the ad-consent popup and the share prompt, on the overlay canvas
  // above the input lock (GameSceneOffers.cpp).
  void buildOffers(engine::GameObject& layers);
  void linkOffers();
  // The ads manager and its ad units (GameSceneAds.cpp).
  void buildAds();
  // The prize wheel's icon under the balance bar, below every screen, and its popup above the
  // game's other popups (GameScenePrizeWheel.cpp).
  void buildPrizeWheelIcon();
  void buildPrizeWheel();
  void linkPrizeWheel();
  void link();

  engine::Scene& scene_;

  // Made by buildHub().
  engine::Ref<PlayFabHUB> hub_;
  engine::Ref<Bootstrap> bootstrap_;
  engine::Ref<PlayerSettings> playerSettings_;
  engine::Ref<CurrencyCounter> satoshiCounter_;
  engine::Ref<CurrencyCounter> gemsCounter_;
  engine::Ref<engine::GameObject> balanceBar_;
  engine::Ref<engine::Image> piggyBankImage_;
  engine::Ref<engine::RectTransform> satoshiBalanceIcon_;
  engine::Ref<engine::RectTransform> gemBalanceIcon_;

  // Made by buildShell(). canvas_ is the root canvas of the game's interface; the overlays lie
  // on a canvas of their own above it.
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::GameObject> overlay_;
  engine::Ref<CanvasController> canvasController_;
  engine::Ref<FullScreenLock> fullScreenLock_;
  engine::Ref<UIInternetScreen> uiInternetScreen_;
  engine::Ref<UIPolicyScreen> uiPolicyScreen_;
  engine::Ref<TMPHyperlink> policyLinks_;
  engine::Ref<AudioController> audioController_;
  engine::Ref<engine::GameObject> loadingScreen_;
  engine::Ref<ProgressBar> progressBar_;
  engine::Ref<UIScreenGameInfo> uiScreenGameInfo_;
  engine::Ref<UIServerMessage> uiServerMessage_;
  // The development-build label.
  engine::Ref<engine::Text> testVersionInfo_;

  // Made by buildAds().
  engine::Ref<AdsManager> adsManager_;

  // Made by buildBoard() on the root canvas.
  engine::Ref<MahjongBoard> board_;
  engine::Ref<RewardController> rewardController_;

  // Made by buildEndOfBoard().
  engine::Ref<GoalController> goalController_;
  engine::Ref<GameOverScreen> gameOverScreen_;
  engine::Ref<GameWinScreen> gameWinScreen_;
  engine::Ref<engine::Button> nextGameButton_;
  engine::Ref<FireworksDisplay> fireworksDisplay_;
  engine::Ref<engine::GameObject> walletTutorial_;
  engine::Ref<engine::Text> walletTutorialText_;

  // Made by buildCashOut().
  engine::Ref<UIWithdrawScreen> uiWithdrawScreen_;
  engine::Ref<ReviewController> reviewController_;
  engine::Ref<engine::GameObject> forceUpdateScreen_;

  // Made by buildOffers().
  engine::Ref<UIScreenGreedyPig> uiScreenGreedyPig_;
  engine::Ref<UIScreenRelevantAds> uiScreenRelevantAds_;
  engine::Ref<UISocialSharing> uiSocialSharing_;

  // Made by buildMenu().
  engine::Ref<BurgerMenu> burgerMenu_;
  engine::Ref<BurgerButton> burgerButton_;
  engine::Ref<SettingsScreen> settingsScreen_;
  // Made by buildPrizeWheelIcon() and buildPrizeWheel().
  engine::Ref<UIPrizeWheel> uiPrizeWheel_;
  engine::Ref<UIPrizeWheelIcon> prizeWheelIcon_;
};
