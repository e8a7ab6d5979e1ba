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

// Runs the writer in `mode` and kills it over and over. Writes it did not confirm may have landed
// only as a run right after the confirmed ones (at most `maxLanded` of them), never one torn.
void SoakPreferences(const std::string& mode, uint64_t maxLanded, unsigned seed) {
  test::TempDataDir data("tarvik-soak");
  const int rounds = test::KillSoakRounds(30);
  const auto writer = test::CopyKvWriter(data.path());
  ASSERT_FALSE(writer.empty()) << "kv_writer not found at " << test::KvWriterPath();
  std::mt19937 rng(seed);
  std::map<std::string, std::string> state;  // key -> value as it must read now
  std::map<std::string, KvOp> keyShape;
  // Every key the sequence can touch, with the type it always holds.
  for (uint64_t n = 0; keyShape.size() < static_cast<size_t>(soak::kKeys); ++n) {
    KvOp op = soak::PrefsOp(n);
    keyShape.emplace(op.key, op);
  }
  uint64_t next = 0;
  uint64_t unconfirmedLanded = 0;
  for (int round = 0; round < rounds; ++round) {
    int lines = std::uniform_int_distribution<int>(0, 150)(rng);
    int delay = std::uniform_int_distribution<int>(0, 3000)(rng);
    auto run = test::RunAndKill(writer, mode, data.path(), next, 1'000'000, lines, delay);
    ASSERT_TRUE(run.started) << "kv_writer not found at " << test::KvWriterPath();
    ASSERT_TRUE(run.killed || run.exitCode == 0) << "writer failed in round " << round;

    uint64_t confirmedEnd = run.lastConfirmed ? *run.lastConfirmed + 1 : next;
    for (uint64_t n = next; n < confirmedEnd; ++n) {
      KvOp op = soak::PrefsOp(n);
      state[op.key] = Expected(op);
    }

    std::map<std::string, std::string> actual;
    {
      engine::KeyValueStore store(data.path() / "prefs.db");
      ASSERT_TRUE(store.persistent());
      ASSERT_FALSE(store.setAside().has_value()) << "round " << round;
      ASSERT_EQ(store.CheckIntegrity(), "ok") << "round " << round;
      for (const auto& [key, shape] : keyShape) actual[key] = Read(store, shape);
    }
    // Find how many of the unconfirmed writes landed: the store must read exactly as after some
    // run of them (none, the one in flight, or a whole waiting batch).
    auto model = state;
    auto differs = [&](const std::string& key) { return model[key] != actual[key]; };
    size_t mismatches = 0;
    for (const auto& [key, shape] : keyShape) mismatches += differs(key) ? 1 : 0;
    uint64_t landed = 0;
    while (mismatches > 0 && landed < maxLanded) {
      KvOp op = soak::PrefsOp(confirmedEnd + landed);
      bool before = differs(op.key);
      model[op.key] = Expected(op);
      bool after = differs(op.key);
      if (before && !after) --mismatches;
      if (!before && after) ++mismatches;
      ++landed;
    }
    ASSERT_EQ(mismatches, 0u) << "round " << round << ": a confirmed write was lost or a value torn";
    state = std::move(model);
    unconfirmedLanded += landed;
    next = confirmedEnd + landed;
  }
  ::testing::Test::RecordProperty("rounds", rounds);
  ::testing::Test::RecordProperty("writes", static_cast<int>(next));
  std::printf("kill soak (%s): %d kills, %llu writes, %llu unconfirmed writes landed, 0 lost, 0 torn\n", mode.c_str(),
              rounds, static_cast<unsigned long long>(next), static_cast<unsigned long long>(unconfirmedLanded));
}

TEST(KillSoak, ConfirmedPreferenceWritesSurviveSigkill) { SoakPreferences("prefs", 1, 12345); }

// The path a frame takes while another process holds the lock: writes wait in order and commit
// together later; a kill at any point loses none that was confirmed and lands batches whole.
TEST(KillSoak, ConfirmedWritesThatWaitedForALockSurviveSigkill) { SoakPreferences("prefs-locked", 100000, 4242); }

}  // namespace
}  // namespace tarvik
