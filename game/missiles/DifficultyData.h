/*
 * Holds five pacing values fixed at construction and readable only through getters, with a
 * constexpr constructor so that a whole table can be built at compile time.
 */
#pragma once
// One row of the difficulty table: the pacing of the missile scheduler at a level.

namespace tarvik {

class DifficultyData {
 public:
  // Values are stored unchecked. Three floats stand side by side, so swapped delays would still
  // compile: keep the order creation delay, minimum, maximum.
  constexpr DifficultyData(int maximumMissileCount, float missileCreationDelay, float minMissileStrategyCreationDelay,
                           float maxMissileStrategyCreationDelay, bool missileStrategyEnabled)
      : maximumMissileCount_(maximumMissileCount),
        missileCreationDelay_(missileCreationDelay),
        minMissileStrategyCreationDelay_(minMissileStrategyCreationDelay),
        maxMissileStrategyCreationDelay_(maxMissileStrategyCreationDelay),
        missileStrategyEnabled_(missileStrategyEnabled) {}

  constexpr int GetMaximumMissileCount() const { return maximumMissileCount_; }
  constexpr float GetMissileCreationDelay() const { return missileCreationDelay_; }
  constexpr float GetMinMissileStrategyCreationDelay() const { return minMissileStrategyCreationDelay_; }
  constexpr float GetMaxMissileStrategyCreationDelay() const { return maxMissileStrategyCreationDelay_; }
  // Rows of the difficulty table where this is false carry 0 for both strategy delays.
  constexpr bool IsMissileStrategyEnabled() const { return missileStrategyEnabled_; }

 private:
  int maximumMissileCount_;
  float missileCreationDelay_;
  float minMissileStrategyCreationDelay_;
  float maxMissileStrategyCreationDelay_;
  bool missileStrategyEnabled_;
};

}  // namespace tarvik
