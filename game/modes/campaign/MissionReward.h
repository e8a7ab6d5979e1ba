#pragma once
// What a mission gives: shown on the end screen; soft currency is paid the first time it is won.
#include <cstdint>

namespace tarvik {

enum class MissionRewardType : int32_t { EXPERIENCE = 1, SOFT_CURRENCY = 2 };

struct MissionReward {
  MissionRewardType rewardType = MissionRewardType::SOFT_CURRENCY;
  int amount = 0;
};

}  // namespace tarvik
