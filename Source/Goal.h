#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Component.h"

// One named progress record the server owns, such as the "wallet" goal that gates the cash-out.
class Goal : public engine::Component {
 public:
  std::string goalName;
  // Sent by the server and kept; the client shows and uses neither.
  std::optional<std::string> goalReward;
  std::int32_t rewardCount = 0;
  std::int32_t goalProgress = 0;
  std::int32_t goalTarget = 0;

  // A goal with target 0 is never in progress.
  bool isGoalInProgress() const { return goalProgress < goalTarget; }
};
