#pragma once
// The deterministic write sequence shared by the kill-soak writer (tests/programs/kv_writer.cpp) and
// the tests that check what survived: write number n always writes the same key and value.
#include <cstdint>
#include <memory>
#include <string>

#include "goals/GoalType.h"
#include "persistence/FlyAwayGoalSaveData.h"
#include "persistence/SimpleGoalSaveData.h"
#include "persistence/TarvikSaveData.h"

namespace tarvik::soak {

inline uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

enum class ValueType { Int, Float, String };

struct KvOp {
  std::string key;
  ValueType type;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

inline constexpr int kKeys = 64;

inline KvOp PrefsOp(uint64_t n) {
  uint64_t h = Mix(n + 1);
  int k = static_cast<int>(h % kKeys);
  KvOp op;
  op.type = static_cast<ValueType>(k % 3);
  op.key = "soak_" + std::to_string(k);
  switch (op.type) {
    case ValueType::Int: op.intValue = static_cast<int>(static_cast<uint32_t>(h >> 16)); break;
    case ValueType::Float: op.floatValue = static_cast<float>(n % 1000000) + 0.25f; break;
    case ValueType::String: {
      // Mostly short texts, now and then one that spans many database pages.
      size_t length = (h >> 8) % 16 == 0 ? 40000 + (h >> 20) % 60000 : (h >> 20) % 3000;
      std::string body(length, static_cast<char>('a' + n % 26));
      op.stringValue = "begin:" + std::to_string(n) + ":" + body + ":end:" + std::to_string(n);
      break;
    }
  }
  return op;
}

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
