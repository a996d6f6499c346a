#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ParticleSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Vector2.h"
#include "Shared/BoardGeometry.h"
#include "Source/CurrencyCounter.h"
#include "Source/MahjongSkin.h"
#include "Source/MahjongTile.h"
#include "Source/ObjectTemplate.h"
#include "Source/TileMetrics.h"
#include "Source/UI/SlidingUI.h"

// The board: the layered grid of cells and the tiles on it, built from the server's board
// description; taps, matches and the pair progress, hints, shuffles, layout and the board's
// satoshi reward.
class MahjongBoard : public engine::Component {
 public:
  // One element of a board description, read and checked before anything is built.
  struct TileDescription {
    int x = 0;
    int y = 0;
    int layer = 0;
    int imageID = 35;
    int index = 0;
    int sats = 0;
  };

  static constexpr float mahjongScreenBorder = 20;
  int satoshiReward = 0;
  int satoshiRewardPotential = 0;
  engine::Ref<CurrencyCounter> satoshiRewardCounter;
  engine::Ref<CurrencyCounter> satoshiBalanceCounter;
  engine::Color highlightedColor{0, 0, 1, 1};
  engine::Color enabledColor{1, 1, 1, 1};
  engine::Color disabledColor{0.8f, 0.7f, 0.7f, 1};
  engine::Color blockingColor{0.8f, 0.7f, 0.7f, 1};
  static inline engine::Ref<MahjongBoard> instance;
  engine::Ref<MahjongSkin> skin;
  engine::Ref<engine::Image> tableImage;
  ObjectTemplate tilePrefab;
  static constexpr int maxTileWidth = rules::maxTileWidth;
  static constexpr int maxTileHeight = rules::maxTileHeight;
  static constexpr int maxTileLayers = rules::maxTileLayers;
  // The cells [layer, x, y], flattened; each holds the tile that fills it, or none.
  std::vector<engine::Ref<MahjongTile>> tiles;
  std::vector<engine::Ref<MahjongTile>> tileList;
  std::vector<engine::Ref<MahjongTile>> releasedTiles;
  std::vector<std::int32_t> pairedTilesProgress;
  engine::Ref<engine::RectTransform> tilePanel;
  engine::Ref<MahjongTile> selectedTile;
  engine::Vector2 boardCentre;
  engine::Vector2 boardDimensions;
  engine::Ref<engine::RectTransform> helperRT;
  float tilePixelWidth = TileMetrics::faceSize.x;
  float tilePixelHeight = TileMetrics::faceSize.y;
  float tilePixelWidthFull = TileMetrics::bodySize.x;
  float tilePixelHeightFull = TileMetrics::bodySize.y;
  engine::Ref<SlidingUI> slidingRewardPanel;
  engine::Ref<engine::ParticleSystem> satoshiTileMatchFX;
  engine::Ref<MahjongTile> hintA;
  engine::Ref<MahjongTile> hintB;
  float hintTimer = 0;
  engine::Ref<engine::GameObject> gameWinScreen;
  engine::Ref<engine::GameObject> tutorialLessonBox;
  engine::Ref<engine::Text> tutorialLessonText;
  float timeTakenToComplete = 0;
  bool levelTimerActive = false;
  std::vector<engine::Ref<engine::GameObject>> walletTutorialObjects;
  engine::Ref<engine::Text> walletTutorialText;
  bool greedyPigMode = false;
  bool playerIsReady = false;

  MahjongBoard();

  void awake() override;
  void update() override;

  // What a description is read for: a new board reads every key, a shuffle only the places,
  // indices and satoshis of the tiles it moves.
  enum class DescriptionUse { build, shuffle };

  // Board model and description.
  // Throws std::invalid_argument naming the first bad element; nothing is built then.
  static std::vector<TileDescription> readBoardDescription(const engine::Json& boardData,
                                                           DescriptionUse use = DescriptionUse::build);
  void refreshBoardTiles(const engine::Json& boardData);
  MahjongTile& addTileToBoard(int layer, int xPos, int yPos, int id, int serverTileIndex, int satsValue);
  void removeTileFromBoard(const MahjongTile& mt);
  engine::Ref<MahjongTile> findMahjongTileByIndex(int index) const;
  bool tileCanBeSelected(const MahjongTile& mt) const;
  bool tileIsCompletelyTrappedUnderneathOtherTile(const MahjongTile& mt) const;
  int showBlockingTile(int x, int y, int layer);
  void refreshTileColours();
  int selectableTilesCount() const;
  std::shared_ptr<const engine::Sprite> getSpriteAtIndex(int index) const;
  // The tile filling a cell; none for an empty cell or one outside the grid.
  engine::Ref<MahjongTile> tileAt(int layer, int x, int y) const;

  // Selection, matching, pair progress and hints.
  void onSelectMahjongTile(MahjongTile& mt);
  void savePairsProgress();
  void checkGameOverStatus();
  // Whether two free tiles on the board share a face.
  bool hasFreePair() const;
  void suggestPairHint();
  void clearHint();
  int calculateHintTime() const;

  // Board lifecycle and layout.
  void clearBoard();
  void refreshGame(const engine::Json& boardData, const std::optional<std::vector<std::int32_t>>& progress);
  void startNewGame(const engine::Json& boardData);
  void shuffleBoard(const engine::Json& boardData);
  void setPlayerIsReady();
  void showTutorialLesson(const std::string& lesson);
  void hideTutorialLesson();
  void sortTileRenderOrder();
  void recalculateDimensions(bool instantly);
  engine::Vector2 getBoardDimensions() const;
  engine::Vector2 getBoardCentre() const;
  void addSatoshiReward(int reward);
  void addDelayedSatoshiReward(int reward, float delayedTime);
  void clearSatoshiReward();
  void playSatoshiTileMatchFX();
  void playStandardTileMatchFX();
  void upgradeBitcoinTilesX3();
  // A resumed board whose offer was taken: the pairs matched before the restart paid three times too.
  void resumeBitcoinTilesX3();
  void BootstrapStartup();
  void setTableSkin(const std::string& skinName);

  // End of a board: the win sequence, started by name ("boardComplete").
  engine::Routine boardComplete();
  bool tilesActiveAndAnimating() const;

 private:
  static constexpr int gridCellCount = maxTileLayers * rules::gridColumns * rules::gridRows;

  static std::size_t cellOffset(int layer, int x, int y);
  bool cellFilled(int layer, int x, int y) const;
  void putTileIntoCells(MahjongTile& mt);
  void placeTiles(const std::vector<TileDescription>& description);
  void replayPairProgress(const std::vector<std::int32_t>& progress);
  void matchTiles(MahjongTile& selected, MahjongTile& tapped);
  void showBlockersOf(MahjongTile& mt);
  void removeFromTileList(const MahjongTile& mt);
  std::vector<MahjongTile*> freeTiles() const;
  void playTileMatchFX(float scale);
  // Raises the input lock and starts the win sequence.
  void beginBoardComplete();
  static void playSound(const std::string& sfx, float volumeScale = 1);
};
