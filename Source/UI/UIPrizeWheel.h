#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"

class UIPrizeWheelIcon;

// The prize wheel: eight segments of satoshis or gems that the server fills, a spin the server
// decides and a rewarded ad pays for. It opens over the no-moves popup and gives it back when
// it closes.
class UIPrizeWheel : public engine::Component {
 public:
  static constexpr int segmentCount = 8;
  static constexpr float segmentDegrees = 45;

  static inline engine::Ref<UIPrizeWheel> instance;

  engine::Ref<UIPrizeWheelIcon> prizeWheelIcon;
  engine::Ref<engine::RectTransform> prizeWheelRT;
  // Set by the first spin and never cleared.
  bool spinning = false;
  // Never reset, so each spin of a scene starts nine turns further on.
  float startAngle = 0;
  float endAngle = 0;
  float anim = 0;
  std::array<engine::Ref<engine::Image>, segmentCount> prizeIcons;
  std::array<engine::Ref<engine::Text>, segmentCount> prizeAmounts;
  std::shared_ptr<const engine::Sprite> gemsSprite;
  std::shared_ptr<const engine::Sprite> satsSprite;
  engine::Ref<engine::GameObject> spinButton;
  engine::Ref<engine::GameObject> closeButton;
  // Whether the no-moves popup was up when the wheel was asked for.
  bool showGameOverScreen = false;
  std::int32_t pwSeed = 0;
  engine::Ref<engine::GameObject> prizeWheelSegment;
  engine::Ref<engine::Image> prizeWheelBlurred;

  // The turn at progress anim: eased out from start to end, with a settle swing past the end
  // over the last 15 % that comes back to it exactly at 1.
  static float spinAngle(float start, float end, float anim);

  void BootstrapStartup();
  void update() override;

  void onShowPrizeWheel();
  // Fills the segments from the "show_prizewheel" action and opens the wheel; a prize list that
  // is not eight named prizes with amounts keeps it closed.
  void show(const engine::Json& currentGameAction);
  void onSpinPrizeWheel();
  void revealSpinResults(std::int32_t prizeIndex);
  void hide();
  void restoreCloseButton();
  bool isSpinning() const;
  void showSegment(bool show);

 private:
  static bool rewardedAdReady();
  bool fillSegments(const engine::Json& prizes);
  // The wheel stays closed: the no-moves popup it hid comes back.
  void giveBackGameOverScreen();
};
