// Kills a process that keeps saving the record with SIGKILL, over and over, and checks that the
// stored record is always exactly the last confirmed one or the one in flight, readable in full.
#include <gtest/gtest.h>

#include <random>

#include "engine/storage/KeyValueStore.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"
#include "support/KillSoak.h"
#include "support/TempPrefs.h"
#include "tests/programs/SaveSoakOps.h"

namespace tarvik {
namespace {

// Keeps a model beside the stored record. Each round applies the confirmed operations to the
// model, then accepts exactly two stored texts: the model, or the model plus the one operation
// that may have been under way.
TEST(SaveRecordKillSoak, ConfirmedSavesSurviveSigkill) {
  test::TempDataDir data("tarvik-save-soak");
  const int rounds = test::KillSoakRounds(30);
  const auto writer = test::CopyKvWriter(data.path());
  ASSERT_FALSE(writer.empty()) << "kv_writer not found at " << test::KvWriterPath();
  std::mt19937 rng(777);
  TarvikSaveData model;  // the record as it must read now
  bool stored = false;   // nothing was saved yet
  uint64_t next = 0;
  for (int round = 0; round < rounds; ++round) {
    int lines = std::uniform_int_distribution<int>(0, 120)(rng);
    int delay = std::uniform_int_distribution<int>(0, 3000)(rng);
    auto run = test::RunAndKill(writer, "save", data.path(), next, 1'000'000, lines, delay);
    ASSERT_TRUE(run.started) << "kv_writer not found at " << test::KvWriterPath();
    ASSERT_TRUE(run.killed || run.exitCode == 0) << "writer failed in round " << round << " (exit code " << run.exitCode << ")";

    // If `next` is 5 and the last confirmed operation is 7, this is 8 and operations 5 to 7 are
    // applied. With nothing confirmed it equals `next` and the model stays as it is.
    uint64_t confirmedEnd = run.lastConfirmed ? *run.lastConfirmed + 1 : next;
    for (uint64_t n = next; n < confirmedEnd; ++n) soak::ApplySaveOp(model, n);
    if (confirmedEnd > next) stored = true;
    // Copied through JSON so that trying the unconfirmed operation leaves the model untouched.
    TarvikSaveData withInFlight;
    withInFlight.FromJSON(model.ToJSON());
    soak::ApplySaveOp(withInFlight, confirmedEnd);

    engine::KeyValueStore store(data.path() / "prefs.db");
    ASSERT_FALSE(store.setAside().has_value()) << "round " << round;
    ASSERT_EQ(store.CheckIntegrity(), "ok") << "round " << round;
    auto text = store.FindString(SaveManger::GetSaveKey());
    // No record at all is acceptable only until one save has been confirmed or found stored.
    if (!stored && !text) {
      next = confirmedEnd + 1;
      continue;
    }
    ASSERT_TRUE(text.has_value()) << "round " << round << ": a confirmed save was lost";
    TarvikSaveData read;
    ASSERT_EQ(read.FromJSON(*text), SaveReadResult::Complete) << "round " << round << ": unreadable record";
    if (*text == withInFlight.ToJSON()) {
      // The unconfirmed save did reach the store, so the model moves forward with it.
      model = std::move(withInFlight);
    } else {
      ASSERT_EQ(*text, model.ToJSON()) << "round " << round << ": the record is neither the old nor the new one";
    }
    stored = true;
    // The unconfirmed number is passed over whether or not it was stored, so it is never applied
    // twice.
    next = confirmedEnd + 1;
  }
  std::printf("save-record kill soak: %d kills, %llu saves, no loss\n", rounds, static_cast<unsigned long long>(next));
}

}  // namespace
}  // namespace tarvik
