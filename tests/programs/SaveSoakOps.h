#pragma once
// The deterministic save-record writes shared by the kill-soak writer (tests/programs/kv_writer.cpp)
// and the test that checks what survived.
#include <cstdint>
#include <memory>

#include "goals/GoalType.h"
#include "persistence/FlyAwayGoalSaveData.h"
#include "persistence/SimpleGoalSaveData.h"
#include "persistence/TarvikSaveData.h"

namespace tarvik::soak {

// The save-record sequence: write n saves one goal entry (and flips the played flag now and then).
inline void ApplySaveOp(TarvikSaveData& record, uint64_t n) {
  if (n % 7 == 3) {
    record.SaveGoal(std::make_shared<FlyAwayGoalSaveData>(100 + static_cast<int>(n % 5),
                                                          static_cast<float>(n % 100000) * 0.25f, GoalType::FlyAway));
  } else {
    record.SaveGoal(std::make_shared<SimpleGoalSaveData>(2 + static_cast<int>(n % 40), GoalType::CollectToken,
                                                         static_cast<int>(n)));
  }
  if (n % 11 == 0) record.SetAlreadyPlayed(!record.HasAlreadyPlayed());
}

}  // namespace tarvik::soak
