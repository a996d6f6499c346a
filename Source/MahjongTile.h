#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerClickHandler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Vector2.h"

// One tile of the board: its face, grid place and tint, and its animations (deal and shuffle
// moves, hint pulse, wobble, the collect flight that pays a matched pair's satoshis).
class MahjongTile : public engine::Component, public engine::PointerClickHandler {
 public:
  int tileID = 0;
  int serverTileIndex = 0;
  // The face; its colour carries the tile's tint.
  engine::Ref<engine::Image> tile;
  engine::Ref<engine::Image> border;
  int x = 0;
  int y = 0;
  int layer = 0;
  int sats = 0;
  // The drop shadow, switched off when the tile flies off.
  engine::Ref<engine::Image> shadow;

  void update() override;
  void onPointerClick(const engine::PointerEvent& event) override;

  void setHighlighted(bool highlighted);
  // Tints the tile as free or blocked. The name is the game's own and hides
  // Component::setEnabled, which switches a component on or off: call that one as
  // Component::setEnabled where both are meant.
  void setEnabled(bool enabled);
  void onSelected();
  void initialise(int theLayer, int xPos, int yPos, int id, int serverID, int satsValue);
  void beginRevealAnimation(engine::Vector2 centre);
  void beginCollectAnimation(bool leftSide);
  static engine::Vector2 CurveThing(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, float t);
  void setHintEnabled(bool hint);
  void playWobble(bool blocking = false);
  bool playingCollectAnimation() const;
  void upgradeBitcoinTileX3(const std::shared_ptr<const engine::Sprite>& sprx3);
  void updatePositionFromShuffle();

  // Where a tile at this place rests inside the board's tile panel.
  static engine::Vector2 gridPosition(int theLayer, int xPos, int yPos);

 private:
  void stepMove();
  void stepHintPulse();
  void stepCollectFlight();
  void stepWobble();
  void arriveAsMaster();
  void setScale(float scale);

  engine::Ref<engine::RectTransform> rt;
  float revealAnimation = 0;
  bool playRevealAnimation = false;
  engine::Vector2 revealBeginPosition;
  engine::Vector2 revealEndPosition;
  float revealAnimationSpeed = 0.4f;
  float collectAnimation = 0;
  bool playCollectAnimation = false;
  engine::Vector2 collectBeginPosition;
  engine::Vector2 collectMidPosition;
  engine::Vector2 collectEndPosition;
  bool masterTileFromPair = false;
  bool hintEnabled = false;
  float hintAnimation = 0;
  bool playTrappedAnimation = false;
  float trappedAnimation = 0;
  bool blockingWobble = false;
  engine::Color color;
};
