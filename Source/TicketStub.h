#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"

// The quiz tournament's ticket: its prize, its entry fee in ads and its players.
class TicketStub : public engine::Component {
 public:
  int prizeValue = 35;
  int entryFee = 10;
  int playerCount = 5;
  engine::Ref<engine::Text> prizeValueText;
  engine::Ref<engine::Text> entryFeeText;
  engine::Ref<engine::Text> playerCountText;

  void start() override;
  void onStartPressed();
  void show();
};
