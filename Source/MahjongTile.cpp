/*
 * Keeps one board tile's place, tint and motion. The board calls initialise first, since it binds
 * the rectangle that later calls move; the begin, hint and wobble methods then only set start
 * values and flags, and update advances the flagged animations frame by frame. Progress values are
 * fractions of a duration, with 1 as the end. In a matched pair both tiles fly, but the left one
 * alone plays the match effects and pays out its satoshis on arrival.
 */
#include "Source/MahjongTile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Source/AudioController.h"
#include "Source/Interpolate.h"
#include "Source/MahjongBoard.h"
#include "Source/PlayFabHUB.h"
#include "Source/RewardController.h"
#include "Source/UI/CanvasController.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float dealDistanceFactor = 6;
constexpr float hintPulseSeconds = 0.7f;
constexpr float collectSeconds = 0.35f;
constexpr float wobbleSeconds = 0.75f;
constexpr float wobbleAmplitude = 8;

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

MahjongBoard& board() { return *MahjongBoard::instance; }

}  // namespace

// A layer shifts its tiles 11 left and 17 up, so that stacks look raised. For example, layer 1, x
// 2, y 1 gives (140 - 11, -97 + 17) = (129, -80).
engine::Vector2 MahjongTile::gridPosition(int theLayer, int xPos, int yPos) {
  return {70.0f * static_cast<float>(xPos) - 11.0f * static_cast<float>(theLayer),
          -97.0f * static_cast<float>(yPos) + 17.0f * static_cast<float>(theLayer)};
}

void MahjongTile::onPointerClick(const engine::PointerEvent&) { onSelected(); }

void MahjongTile::onSelected() { MahjongBoard::instance->onSelectMahjongTile(*this); }

void MahjongTile::setHighlighted(bool highlighted) {
  if (highlighted) {
    color = board().highlightedColor;
    // A blocking wobble rewrites the face colour on each frame, so it has to stop or it would
    // paint over the highlight.
    blockingWobble = false;
    playTrappedAnimation = false;
  } else {
    color = board().tileCanBeSelected(*this) ? board().enabledColor : board().disabledColor;
  }
  tile->color = color;
}

void MahjongTile::setEnabled(bool enabled) {
  // The tint is also kept in color, because a blocking wobble blends back to it.
  color = enabled ? board().enabledColor : board().disabledColor;
  tile->color = color;
}

void MahjongTile::initialise(int theLayer, int xPos, int yPos, int id, int serverID, int satsValue) {
  rt = engine::RectTransform::of(gameObject());
  y = yPos;
  layer = theLayer;
  x = xPos;
  tileID = id;
  serverTileIndex = serverID;
  sats = satsValue;
  color = board().enabledColor;
  rt->anchoredPosition = gridPosition(layer, x, y);
  // Both ends of the move start at the resting place: the wobble swings around revealEndPosition
  // even if no deal or shuffle has run.
  revealBeginPosition = rt->anchoredPosition;
  revealEndPosition = rt->anchoredPosition;
  tile->sprite = board().getSpriteAtIndex(id);
}

// Expects the tile to be at its resting place. It starts six times as far from the centre; a tile
// 250 away on layer 1 gets progress -(0.5 + 0.5) = -1, so it waits 0.4 seconds and then moves for
// 0.4.
void MahjongTile::beginRevealAnimation(engine::Vector2 centre) {
  const engine::Vector2 place = rt->anchoredPosition;
  const engine::Vector2 fromCentre = place - centre;
  revealBeginPosition = centre + fromCentre * dealDistanceFactor;
  revealEndPosition = place;
  rt->anchoredPosition = revealBeginPosition;
  // A negative progress waits: farther out and higher up tiles land later.
  revealAnimation = -(fromCentre.magnitude() / 500.0f + 0.5f * static_cast<float>(layer));
  revealAnimationSpeed = 0.4f;
  playRevealAnimation = true;
}

// The new x, y and layer must be set before this call; the tile then slides there from wherever it
// is now, without a delay.
void MahjongTile::updatePositionFromShuffle() {
  revealBeginPosition = rt->anchoredPosition;
  revealEndPosition = gridPosition(layer, x, y);
  revealAnimation = 0;
  playRevealAnimation = true;
}

void MahjongTile::beginCollectAnimation(bool leftSide) {
  shadow->setEnabled(false);
  tile->raycastTarget = false;
  gameObject().setAsLastSibling();
  collectBeginPosition = rt->anchoredPosition;
  const engine::Vector2 centre = board().boardCentre;
  const float side = leftSide ? -1.0f : 1.0f;
  // The two tiles stop 0.6 tile widths to either side of the centre, so 1.2 widths apart: with a
  // width of 100, at -60 and +60.
  collectEndPosition = {centre.x + side * 0.5f * 1.2f * board().tilePixelWidth, centre.y};
  const float swing = CanvasController::instance->getWidth() / 2 + 200;
  collectMidPosition = {collectEndPosition.x + side * swing, (collectBeginPosition.y + centre.y) / 2};
  collectAnimation = 0;
  playCollectAnimation = true;
  masterTileFromPair = leftSide;
}

engine::Vector2 MahjongTile::CurveThing(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, float t) {
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void MahjongTile::setHintEnabled(bool hint) {
  hintAnimation = 0;
  hintEnabled = hint;
  // Switching the hint off in mid-pulse would otherwise leave the tile enlarged.
  setScale(1);
}

void MahjongTile::playWobble(bool blocking) {
  trappedAnimation = 0;
  playTrappedAnimation = true;
  blockingWobble = blocking;
  // A blocking wobble cut short by this one may have left its warning colour on the face.
  if (!blocking) tile->color = color;
}

// False once the tile has arrived, even though it is still fading out.
bool MahjongTile::playingCollectAnimation() const { return playCollectAnimation && collectAnimation < 1; }

void MahjongTile::upgradeBitcoinTileX3(const std::shared_ptr<const engine::Sprite>& sprx3) {
  if (tileID == 0) tile->sprite = sprx3;
}

void MahjongTile::update() {
  // The order matters: the flight and the wobble write the position after the move, so theirs is
  // the one that stays.
  if (playRevealAnimation) stepMove();
  if (hintEnabled) stepHintPulse();
  if (playCollectAnimation) {
    stepCollectFlight();
    if (!rt) return;  // the flight ended and the tile is gone
  }
  if (playTrappedAnimation) stepWobble();
}

void MahjongTile::stepMove() {
  // revealAnimationSpeed is a duration in seconds: the larger it is, the slower the move. While
  // progress is negative, the clamp holds the tile at its start.
  revealAnimation += engine::Time::deltaTime() / revealAnimationSpeed;
  const float p = Interpolate::easeOutQuad(0, 1, clamp01(revealAnimation));
  rt->anchoredPosition = revealBeginPosition + (revealEndPosition - revealBeginPosition) * p;
}

void MahjongTile::stepHintPulse() {
  hintAnimation += engine::Time::deltaTime() / hintPulseSeconds;
  // The absolute sine gives one swell to 1.15 and back per 0.7 seconds.
  setScale(Interpolate::linear(1, 1.15f, std::abs(std::sin(pi * hintAnimation))));
}

void MahjongTile::stepCollectFlight() {
  collectAnimation += engine::Time::deltaTime() / collectSeconds;
  const float t = clamp01(collectAnimation);
  // Progress runs on past 1 for the fade: the border is gone at 1.25 and the face at 1.5, about
  // 0.53 seconds after the start, when the object is destroyed.
  const float faceFade = clamp01(2 * (collectAnimation - 1));
  const float borderFade = clamp01(4 * (collectAnimation - 1));
  rt->anchoredPosition = CurveThing(collectBeginPosition, collectMidPosition, collectEndPosition, t);
  setScale(Interpolate::easeInQuad(1, 1.2f, t));
  tile->color = engine::Color::white().withAlpha(1 - faceFade);
  border->color = engine::Color::white().withAlpha(1 - borderFade);
  if (t >= 1 && masterTileFromPair) arriveAsMaster();
  if (faceFade >= 1) engine::GameObject::destroy(&gameObject());
}

void MahjongTile::arriveAsMaster() {
  // Cleared first, because the flight step runs on through the fade and would pay again on the
  // next frame.
  masterTileFromPair = false;
  AudioController::instance.ifAlive([&](AudioController& audio) { audio.play("tileClick", 1); });
  PlayFabHUB::instance.ifAlive(&PlayFabHUB::playMediumHaptic);
  if (sats <= 0) {
    board().playStandardTileMatchFX();
    return;
  }
  // Tripled before the reward is spawned, so the coins and the board's total agree: 5 becomes 15.
  if (board().greedyPigMode) sats *= 3;
  const float delay = RewardController::instance->spawnSatoshiReward(sats);
  board().addDelayedSatoshiReward(sats, delay);
  sats = 0;
  AudioController::instance.ifAlive([delay](AudioController& audio) {
    audio.play("gameSatoshiFound", 1);
    audio.playDelayed_gameSatoshiSaved(delay);
  });
  board().playSatoshiTileMatchFX();
}

// The swing shrinks with 1 - w, so the tile ends exactly at its resting place. A plain wobble
// makes four swings; a blocking one makes two and fades from the blocking colour back to the tint,
// slowly at first.
void MahjongTile::stepWobble() {
  trappedAnimation = std::max(0.0f, trappedAnimation + engine::Time::deltaTime() / wobbleSeconds);
  if (trappedAnimation >= 1) {
    trappedAnimation = 1;
    playTrappedAnimation = false;
  }
  const float w = trappedAnimation;
  float swing = 0;
  if (blockingWobble) {
    const engine::Color& from = board().blockingColor;
    tile->color = from + (color - from) * Interpolate::easeInQuint(0, 1, w);
    swing = std::sin(0.5f + 4 * pi * w);
  } else {
    swing = std::sin(8 * pi * w);
  }
  rt->anchoredPosition = {revealEndPosition.x + wobbleAmplitude * (1 - w) * swing, revealEndPosition.y};
}

void MahjongTile::setScale(float scale) { rt->localScale = {scale, scale, scale}; }
