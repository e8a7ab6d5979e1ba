// Child process of the kill-soak tests: performs writes from a fixed sequence and prints
// "ok N" after write N is committed, until it is killed or has done `count` writes.
//   kv_writer prefs|prefs-locked|prefs-log-deleted|save|goals DATA_DIR FIRST_N COUNT
// goals plays the first two goals of the shipped table to completion and pays them on the
// game-over panel's way (ClaimReward), printing "ok 1" .. "ok 4" after each completion and payment
// (FIRST_N and COUNT are not used).
// prefs-locked takes and releases the database's write lock on a second connection now and then,
// so that runs of writes wait in the store's queue and commit together, as when another process
// holds the lock. prefs-log-deleted writes N under "confirmed" after deleting the store's
// write-ahead log a few writes in, as a cleaning tool or a hand might while the game runs.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "goals/GoalManager.h"
#include "persistence/SaveManger.h"
#include "tests/programs/KvSoakOps.h"
#include "tests/programs/SaveSoakOps.h"

using namespace tarvik;

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: kv_writer prefs|prefs-locked|save DATA_DIR FIRST_N COUNT\n");
    return 2;
  }
  std::string mode = argv[1];
  engine::PlayerPrefs::SetDataDir(argv[2]);
  uint64_t first = std::strtoull(argv[3], nullptr, 10);
  uint64_t count = std::strtoull(argv[4], nullptr, 10);
  engine::Log::SetEchoLevel(engine::LogLevel::Warning);

  if (mode == "prefs" || mode == "prefs-locked") {
    const bool locking = mode == "prefs-locked";
    engine::KeyValueStore& store = engine::PlayerPrefs::Store();
    sqlite3* blocker = nullptr;
    bool holding = false;
    if (locking && sqlite3_open((std::string(argv[2]) + "/" + engine::PlayerPrefs::kFileName).c_str(), &blocker) != SQLITE_OK) {
      return 1;
    }
    const uint64_t base = store.CommittedWrites();
    uint64_t confirmed = first;
    auto confirm = [&] {
      for (uint64_t done = first + (store.CommittedWrites() - base); confirmed < done; ++confirmed) {
        std::printf("ok %llu\n", static_cast<unsigned long long>(confirmed));
      }
      std::fflush(stdout);
    };
    for (uint64_t n = first; n < first + count; ++n) {
      if (locking && soak::Mix(n * 31 + 7) % 16 == 0) {
        holding = sqlite3_exec(blocker, holding ? "COMMIT" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                      ? !holding
                      : holding;
      }
      soak::KvOp op = soak::PrefsOp(n);
      bool ok = false;
      switch (op.type) {
        case soak::ValueType::Int: ok = engine::PlayerPrefs::SetInt(op.key, op.intValue); break;
        case soak::ValueType::Float: ok = engine::PlayerPrefs::SetFloat(op.key, op.floatValue); break;
        case soak::ValueType::String: ok = engine::PlayerPrefs::SetString(op.key, op.stringValue); break;
      }
      if (!ok) return 1;
      confirm();
    }
    if (holding) sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    if (!store.Flush(5000)) return 1;
    confirm();
    return 0;
  }
  if (mode == "prefs-log-deleted") {
    const std::string wal = std::string(argv[2]) + "/" + engine::PlayerPrefs::kFileName + "-wal";
    for (uint64_t n = first; n < first + count; ++n) {
      if (n == first + 5) std::remove(wal.c_str());
      if (!engine::PlayerPrefs::SetInt("confirmed", static_cast<int>(n))) return 1;
      std::printf("ok %llu\n", static_cast<unsigned long long>(n));
      std::fflush(stdout);
    }
    return 0;
  }
  if (mode == "save") {
    auto record = SaveManger::GetSaveData<TarvikSaveData>();
    for (uint64_t n = first; n < first + count; ++n) {
      soak::ApplySaveOp(*record, n);
      if (!SaveManger::Save()) return 1;
      // A save that found the lock held (the store's own sync, slow on a loaded machine) waits in
      // the store's queue: "ok" only once it is committed, however long that takes here.
      constexpr int kCommitDeadlineMilliseconds = 30000;
      if (!engine::PlayerPrefs::Store().Flush(kCommitDeadlineMilliseconds)) {
        std::fprintf(stderr, "kv_writer: save %llu not committed within %d ms\n", static_cast<unsigned long long>(n),
                     kCommitDeadlineMilliseconds);
        return 3;
      }
      std::printf("ok %llu\n", static_cast<unsigned long long>(n));
      std::fflush(stdout);
    }
    return 0;
  }
  if (mode == "goals") {
    GoalManager* goals = GoalManager::GetInstance();
    if (!goals) return 1;
    goals->Init();
    int step = 0;
    auto confirm = [&step] {
      std::printf("ok %d\n", ++step);
      std::fflush(stdout);
    };
    auto play = [](const char* event, int times) {
      for (int i = 0; i < times; ++i) EventManager::Dispatch(event, nullptr);
    };
    play(CustomEvent::TURN_LEFT_START, 5);
    play(CustomEvent::TURN_RIGHT_START, 5);
    confirm();  // goal 1 complete, its reward unpaid
    goals->PrepareGoalsToClaim();
    for (Goal* g : std::vector<Goal*>(goals->GetUnclaimedGoals())) g->ClaimReward();
    confirm();  // goal 1 paid
    goals->Init();
    play(CustomEvent::TOKEN_COLLECTED, 5);
    confirm();  // goal 2 complete
    goals->PrepareGoalsToClaim();
    for (Goal* g : std::vector<Goal*>(goals->GetUnclaimedGoals())) g->ClaimReward();
    confirm();  // goal 2 paid
    return 0;
  }
  std::fprintf(stderr, "kv_writer: unknown mode %s\n", mode.c_str());
  return 2;
}
