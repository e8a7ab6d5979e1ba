// The ways a session's changes could vanish without a word: closing while another program holds the
// lock or the disk is full, a store file cut to nothing, a write-ahead log deleted under the running
// game, and player files other users could read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/FaultyVfs.h"
#include "support/KillSoak.h"
#include "support/TempPrefs.h"

namespace {

using engine::KeyValueStore;
using tarvik::test::FaultyVfs;

// Returns the permission bits only. A missing file gives 0, which matches none of the modes
// expected below, so it fails the check without a separate test.
mode_t ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// A file that cannot be read comes back empty, so a test that builds on the content has to check
// for that first.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class StoreLossTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The player's progress, then a session's changes the store cannot commit before it closes.
  void CloseWithChangesWaiting(const std::function<engine::KeyValueStoreOptions()>& make, const std::function<void()>& block,
                               const std::function<void()>& unblock) {
    {
      // This baseline is committed and closed before anything is blocked, so a test can tell the
      // old state (4200, "before") from the session's changes.
      KeyValueStore store(file);
      store.SetInt("highscore", 4200);
      store.SetInt("walletSoftCurrencyAmount", 350);
      store.SetString("save", "before");
    }
    {
      KeyValueStore store(file, make());
      ASSERT_TRUE(store.persistent());
      // Blocking starts after a normal open, so the store is persistent and only its later commits
      // fail.
      block();
      EXPECT_TRUE(store.SetInt("highscore", 9000));
      EXPECT_TRUE(store.SetInt("walletSoftCurrencyAmount", 1));
      EXPECT_TRUE(store.SetInt("walletSoftCurrencyAmount", 2));
      EXPECT_TRUE(store.SetFloat("volume", 0.25f));
      // A line break in the key and a zero byte in the value would break a journal split by lines
      // or C strings. The length 15 is given because the literal would otherwise end at the zero
      // byte, after 5 characters.
      EXPECT_TRUE(store.SetString("odd key\nwith a line", std::string("bytes\0and\nlines", 15)));
      EXPECT_TRUE(store.DeleteKey("save"));
      ASSERT_GT(store.PendingWrites(), 0u);
    }
    // Runs after the store has closed, so the destructor itself still meets the lock or the full
    // disk and has to save the changes some other way.
    unblock();
  }

  // Expects the final state of each key: the amount is 2, the later of its two writes, and the
  // deleted key must stay gone.
  void ExpectSessionChanges(const KeyValueStore& store) {
    EXPECT_EQ(store.GetInt("highscore"), 9000);
    EXPECT_EQ(store.GetInt("walletSoftCurrencyAmount"), 2);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("odd key\nwith a line"), std::string("bytes\0and\nlines", 15));
    EXPECT_FALSE(store.HasKey("save"));
  }

  std::filesystem::path dir = tarvik::test::MakeScratchDir("tarvik-loss");
  std::filesystem::path file = dir / "prefs.db";
  // Where a closing store leaves the changes it could not commit, next to the database.
  std::filesystem::path journal = dir / "prefs.db.unsaved";
  engine::LogCapture log;
};

TEST_F(StoreLossTest, ChangesThatCouldNotBeSavedAtExitAreSavedAtTheNextStart) {
  struct Case {
    const char* name;
    bool lock;
  };
  for (const Case& c : {Case{"another program holds the lock", true}, Case{"the disk is full", false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FaultyVfs::Install();
    sqlite3* other = nullptr;
    // The short close wait keeps the test quick, since in both cases waiting longer would not
    // help.
    CloseWithChangesWaiting(
        [&] { return engine::KeyValueStoreOptions{.vfs = FaultyVfs::kName, .keepSetAside = 3, .closeWaitMilliseconds = 50}; },
        [&] {
          if (c.lock) {
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
          } else {
            FaultyVfs::Faults().writeError = SQLITE_FULL;
          }
        },
        [&] {
          // Non-null only in the lock case; the variable is declared inside the loop and so starts
          // as null for each case.
          if (other != nullptr) {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
          }
          FaultyVfs::Faults().Clear();
        });
    ASSERT_TRUE(std::filesystem::exists(journal));
    // The journal holds the player's values, so it must be as private as the store.
    EXPECT_EQ(ModeOf(journal), 0600u);
    EXPECT_TRUE(log.Contains("are saved at the next start"));

    log.Clear();
    {
      KeyValueStore store(file);
      // Six changes were made but five are replayed, as the two writes to the amount share one
      // key: high score, amount, volume, the odd key and the delete.
      EXPECT_EQ(store.replayedValues(), 5u);
      ExpectSessionChanges(store);
      EXPECT_EQ(store.PendingWrites(), 0u);
      EXPECT_TRUE(log.Contains("changes the last session could not save were saved"));
    }
    EXPECT_FALSE(std::filesystem::exists(journal));
    // Committed for good: a start without the journal reads them from the file alone.
    KeyValueStore again(file);
    ExpectSessionChanges(again);
    EXPECT_EQ(again.replayedValues(), 0u);
  }
}

TEST_F(StoreLossTest, JournalWaitsWhileTheLockIsStillHeldAtTheNextStart) {
  sqlite3* other = nullptr;
  auto hold = [&] {
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  };
  // The last callback does nothing, so the lock taken by hold carries over into the next start.
  CloseWithChangesWaiting([] { return engine::KeyValueStoreOptions{.vfs = "", .keepSetAside = 3, .closeWaitMilliseconds = 50}; }, hold, [] {});
  {
    // Still locked: the game reads the session's values, the journal stays until they commit...
    KeyValueStore store(file, {.vfs = "", .keepSetAside = 3, .closeWaitMilliseconds = 50});
    ExpectSessionChanges(store);
    EXPECT_FALSE(store.Pump());
    EXPECT_TRUE(std::filesystem::exists(journal));
    // ...and a change made now joins them in the journal when this session also ends locked.
    EXPECT_TRUE(store.SetInt("highscore", 9500));
  }
  EXPECT_TRUE(std::filesystem::exists(journal));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  {
    KeyValueStore store(file);
    // 9500 was set in the second locked session and must win over the 9000 already waiting, while
    // the amount and the delete from the first session survive beside it.
    EXPECT_EQ(store.GetInt("highscore"), 9500);
    EXPECT_EQ(store.GetInt("walletSoftCurrencyAmount"), 2);
    EXPECT_FALSE(store.HasKey("save"));
  }
  // The journal may go only now that its changes have been committed.
  EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST_F(StoreLossTest, DamagedJournalIsKeptAsideAndNeverHalfApplied) {
  sqlite3* other = nullptr;
  CloseWithChangesWaiting(
      [] { return engine::KeyValueStoreOptions{.vfs = "", .keepSetAside = 3, .closeWaitMilliseconds = 50}; },
      [&] {
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
      },
      [&] {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
      });
  // Made once and then damaged in three ways. The store itself never received these changes, so
  // each case starts from the same baseline.
  const std::string good = ReadBytes(journal);
  ASSERT_FALSE(good.empty());
  std::string flipped = good;
  // Turns 9000 into 8000, which still reads as a proper number. Parsing alone would accept it, so
  // the journal must be able to tell that its content changed.
  flipped[flipped.find("9000")] = '8';
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"a byte changed", flipped},
      {"not a journal", "highscore=999999\n"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Frees the name so that each case is kept aside as number 1 again.
    std::filesystem::remove(dir / "prefs.db.unsaved.damaged-1");
    { std::ofstream(journal, std::ios::binary | std::ios::trunc) << bytes; }
    log.Clear();
    KeyValueStore store(file);
    EXPECT_TRUE(store.persistent());
    // The values from before the blocked session: none of its changes may show up.
    EXPECT_EQ(store.GetInt("highscore"), 4200);
    EXPECT_EQ(store.GetString("save"), "before");
    EXPECT_TRUE(log.Contains("cannot be replayed"));
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(ReadBytes(dir / "prefs.db.unsaved.damaged-1"), bytes);
  }
}

TEST_F(StoreLossTest, EmptyStoreFileIsDamageKeptAsideAndTold) {
  { std::ofstream(file, std::ios::binary | std::ios::trunc); }
  ASSERT_EQ(std::filesystem::file_size(file), 0u);
  KeyValueStore store(file);
  EXPECT_TRUE(store.persistent());
  // SQLite takes a zero-length file for a new, empty database, so without a check of its own the
  // store would start afresh and the loss would go unnoticed.
  ASSERT_TRUE(store.setAside().has_value());
  EXPECT_EQ(std::filesystem::file_size(*store.setAside()), 0u);
  EXPECT_TRUE(log.Contains("is empty"));
  EXPECT_TRUE(store.SetInt("highscore", 1));
  EXPECT_EQ(store.CheckIntegrity(), "ok");
}

TEST_F(StoreLossTest, NewStoreIsNeverEmptyAfterItsFirstOpen) {
  // The other half of the rule above: a store we create never looks like a cut one.
  { KeyValueStore store(file); }
  // Checked once the first store has closed without a single write: creating the store must itself
  // put something into the file.
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  log.Clear();
  KeyValueStore again(file);
  EXPECT_FALSE(again.setAside().has_value());
  EXPECT_FALSE(log.Contains("is empty"));
}

TEST_F(StoreLossTest, LogDeletedWhileRunningLosesNothingCommitted) {
  KeyValueStore store(file);
  ASSERT_TRUE(store.SetInt("highscore", 4200));
  ASSERT_TRUE(store.SetString("save", "goals"));
  // The log must exist here, or removing it would test nothing.
  ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
  // A file removed on Linux lives on for whoever has it open. SQLite could go on committing to a
  // log that no path leads to, and those commits would be gone after a kill.
  std::filesystem::remove(file.string() + "-wal");
  ASSERT_TRUE(store.SetInt("walletSoftCurrencyAmount", 350));
  ASSERT_TRUE(store.DeleteKey("save"));
  EXPECT_TRUE(log.Contains("was removed while the game ran"));
  // What a SIGKILL leaves now: the database file and whatever log is at its path. Nothing the
  // store called committed may be missing from that.
  const auto copy = dir / "after-kill.db";
  std::filesystem::copy_file(file, copy);
  // The log is copied under the copy's own name, since SQLite looks for it at the database path
  // plus "-wal". The first store is still open, so nothing done at close can help the copy.
  if (std::filesystem::exists(file.string() + "-wal")) std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal");
  KeyValueStore afterKill(copy);
  EXPECT_EQ(afterKill.GetInt("highscore"), 4200);
  EXPECT_EQ(afterKill.GetInt("walletSoftCurrencyAmount"), 350);
  EXPECT_FALSE(afterKill.HasKey("save"));
  EXPECT_EQ(afterKill.CheckIntegrity(), "ok");
}

TEST(StoreLossKill, WritesConfirmedAfterTheLogWasDeletedSurviveSigkill) {
  tarvik::test::TempDataDir data("tarvik-walkill");
  const auto writer = tarvik::test::CopyKvWriter(data.path());
  ASSERT_FALSE(writer.empty());
  for (int round = 0; round < tarvik::test::KillSoakRounds(3); ++round) {
    SCOPED_TRACE(round);
    // Rounds start at 1,000,000, 2,000,000 and so on, so a value left over from an earlier round
    // is too small to pass for this one.
    const uint64_t first = 1'000'000u * static_cast<uint64_t>(round + 1);
    auto run = tarvik::test::RunAndKill(writer, "prefs-log-deleted", data.path(), first, 1'000'000, 60 + 20 * round, 0);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.killed);
    ASSERT_TRUE(run.lastConfirmed.has_value());
    KeyValueStore store(data.path() / "prefs.db");
    // The writer counts its confirmed writes under one key; the last one it confirmed must be there.
    EXPECT_GE(static_cast<uint64_t>(store.GetInt("confirmed")), *run.lastConfirmed);
    EXPECT_EQ(store.CheckIntegrity(), "ok");
  }
}

TEST(PlayerFileModes, FilesArePrivateEvenInAFolderOthersCanRead) {
  auto dir = tarvik::test::MakeScratchDir("tarvik-modes");
  ::chmod(dir.c_str(), 0755);
  // Under this umask a file created with the usual 0666 would end up as 0644, readable by others,
  // so 0600 can only come from the code under test.
  const mode_t old = ::umask(022);
  {
    // A store an older version left world-readable is made private when opened.
    { KeyValueStore store(dir / "old.db"); }
    ::chmod((dir / "old.db").c_str(), 0644);
    KeyValueStore oldStore(dir / "old.db");
    EXPECT_EQ(ModeOf(dir / "old.db"), 0600u);
  }
  engine::PlayerPrefs::SetDataDir(dir);
  engine::PlayerPrefs::SetInt("highscore", 1);
  // Called for its side effect as well: it creates the device-id file checked below.
  EXPECT_FALSE(engine::Device::GetUniqueIdentifier().empty());
  engine::platform::AnalyticsSink::Get("custom-events").Write({{"name", "x"}});
  ::umask(old);
  // Checked while PlayerPrefs is still open, because SQLite normally deletes the -wal and -shm
  // files when the last connection closes.
  for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db.lock", "device-id",
                           "analytics/custom-events.jsonl"}) {
    EXPECT_EQ(ModeOf(dir / name), 0600u) << name;
  }
  EXPECT_EQ(ModeOf(dir / "analytics"), 0700u);
  // Releases the static store before its folder is deleted.
  engine::PlayerPrefs::SetDataDir({});
  std::filesystem::remove_all(dir);
}

}  // namespace
