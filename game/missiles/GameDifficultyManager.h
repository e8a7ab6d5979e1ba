#pragma once
// The 25 fixed difficulty settings, one per level.
#include <array>

#include "missiles/DifficultyData.h"

namespace tarvik {

class GameDifficultyManager {
 public:
  static constexpr float MandatoryStrategyTime = 120.0f;
  static constexpr int DifficultyCount = 25;

  // The setting of a level from 1 to 25; null for any other level.
  static const DifficultyData* GetDifficultyByLevel(int level);
  static const std::array<DifficultyData, DifficultyCount>& GetDifficultiesData();
};

}  // namespace tarvik
