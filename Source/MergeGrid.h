#pragma once

#include <array>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Source/MergeItem.h"

// The merge mode's 5 by 6 grid of item slots; it has no behaviour yet.
class MergeGrid : public engine::Component {
 public:
  static constexpr int columns = 5;
  static constexpr int rows = 6;

  std::array<std::array<engine::Ref<MergeItem>, rows>, columns> mergeItems{};
};
