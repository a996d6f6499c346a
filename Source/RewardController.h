#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Source/ObjectTemplate.h"

// Launches the flying satoshi and gem icons from its own place towards the counter that will
// show them: the board's reward, the satoshi balance or the gem balance.
class RewardController : public engine::Component {
 public:
  static inline engine::Ref<RewardController> instance;

  ObjectTemplate satoshiGravityPrefab;
  ObjectTemplate satoshiRewardPrefab;
  ObjectTemplate satoshiCollectionPrefab;
  ObjectTemplate gemRewardPrefab;
  engine::Ref<engine::RectTransform> satoshiRewardRT;
  engine::Ref<engine::RectTransform> satoshiWalletRT;
  engine::Ref<engine::RectTransform> gemBalanceRT;
  engine::Ref<engine::Image> darkBG;

  static constexpr int maxCollectionIcons = 30;

  void awake() override;
  void update() override;

  // One coin per satoshi; returns the time until the first lands, at most 2 seconds.
  float spawnSatoshiReward(int count);
  void spawnSatoshiCollection(int count);
  void spawnGemCollection(int count);
  float spawnSatoshiWithGravity(int count);

 private:
  engine::Ref<engine::RectTransform> rt;
  float darkBGAnimTime = 0;
};
