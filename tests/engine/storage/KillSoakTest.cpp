// Kills a writer with SIGKILL in the middle of its writes, over and over on the same database, and
// checks that every write it confirmed reads back (the one in flight may read old or new, never a
// mix) and that the database still opens clean.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/storage/KeyValueStore.h"
#include "support/KillSoak.h"
#include "support/TempPrefs.h"
#include "tests/programs/KvSoakOps.h"

namespace tarvik {
namespace {

using soak::KvOp;
using soak::ValueType;

// What a key holds, as comparable text ("" when absent).
std::string Read(const engine::KeyValueStore& store, const KvOp& like) {
  if (!store.HasKey(like.key)) return "";
  switch (like.type) {
    case ValueType::Int: return "i" + std::to_string(store.GetInt(like.key, -1));
    case ValueType::Float: return "f" + std::to_string(store.GetFloat(like.key, -1.0f));
    case ValueType::String: return "s" + store.GetString(like.key, "<not a string>");
  }
  return "?";
}

std::string Expected(const KvOp& op) {
  switch (op.type) {
    case ValueType::Int: return "i" + std::to_string(op.intValue);
    case ValueType::Float: return "f" + std::to_string(op.floatValue);
    case ValueType::String: return "s" + op.stringValue;
  }
  return "?";
}

TEST(KillSoak, ConfirmedPreferenceWritesSurviveSigkill) {
  test::TempDataDir data("tarvik-soak");
  const int rounds = test::KillSoakRounds(30);
  const auto writer = test::CopyKvWriter(data.path());
  ASSERT_FALSE(writer.empty()) << "kv_writer not found at " << test::KvWriterPath();
  std::mt19937 rng(12345);
  std::map<std::string, std::string> state;  // key -> value as it must read now
  std::map<std::string, KvOp> keyShape;
  // Every key the sequence can touch, with the type it always holds.
  for (uint64_t n = 0; keyShape.size() < static_cast<size_t>(soak::kKeys); ++n) {
    KvOp op = soak::PrefsOp(n);
    keyShape.emplace(op.key, op);
  }
  uint64_t next = 0;
  int inFlightLanded = 0;
  for (int round = 0; round < rounds; ++round) {
    int lines = std::uniform_int_distribution<int>(0, 150)(rng);
    int delay = std::uniform_int_distribution<int>(0, 3000)(rng);
    auto run = test::RunAndKill(writer, "prefs", data.path(), next, 1'000'000, lines, delay);
    ASSERT_TRUE(run.started) << "kv_writer not found at " << test::KvWriterPath();
    ASSERT_TRUE(run.killed || run.exitCode == 0) << "writer failed in round " << round;

    uint64_t confirmedEnd = run.lastConfirmed ? *run.lastConfirmed + 1 : next;
    for (uint64_t n = next; n < confirmedEnd; ++n) {
      KvOp op = soak::PrefsOp(n);
      state[op.key] = Expected(op);
    }
    KvOp inFlight = soak::PrefsOp(confirmedEnd);

    engine::KeyValueStore store(data.path() / "prefs.db");
    ASSERT_TRUE(store.persistent());
    ASSERT_FALSE(store.setAside().has_value()) << "round " << round;
    ASSERT_EQ(store.CheckIntegrity(), "ok") << "round " << round;
    for (const auto& [key, shape] : keyShape) {
      std::string actual = Read(store, shape);
      std::string before = state.count(key) ? state[key] : "";
      if (actual == before) continue;
      ASSERT_EQ(key, inFlight.key) << "round " << round << ": a confirmed write was lost or torn";
      ASSERT_EQ(actual, Expected(inFlight)) << "round " << round << ": torn value under " << key;
      state[key] = actual;
      ++inFlightLanded;
    }
    next = confirmedEnd + 1;
  }
  RecordProperty("rounds", rounds);
  RecordProperty("writes", static_cast<int>(next));
  std::printf("kill soak: %d kills, %llu writes, %d in-flight writes landed, no loss\n", rounds,
              static_cast<unsigned long long>(next), inFlightLanded);
}

}  // namespace
}  // namespace tarvik
