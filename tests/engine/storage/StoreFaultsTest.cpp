// The store under hostile conditions: a database it does not know, damage, a read-only file, a full
// disk and I/O errors, a lock held by another process, a second instance, values of the wrong type
// and a folder full of kept damaged stores. Each ends with the player's data intact and one clear
// message.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/FaultyVfs.h"
#include "support/TempPrefs.h"

namespace {

using engine::KeyValueStore;
using engine::KeyValueStoreOptions;
using engine::LogLevel;
using engine::StoreProblem;
using tarvik::test::FaultyVfs;

// Reads the whole file as raw bytes so that a store can be compared before and after a test. A
// file that cannot be opened reads as an empty string, not as a failure.
std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs SQL on the file through a plain connection, as another program would.
void Sql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper; the test that called it carries on and shows the
  // failure at its end.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied because sqlite3_free releases it, and the connection is closed before
  // the result is checked, so a failing statement does not keep the file open.
  std::string text = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// gtest builds a new fixture for each test, so every test starts with its own scratch folder and
// its own log capture.
class StoreFaultsTest : public ::testing::Test {
 protected:
  // Stores are locals of the test bodies, so their destructors have already run when the folder is
  // deleted here.
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A store of ours holding the player's progress, closed (so the file alone holds it).
  void MakePlayerStore() {
    KeyValueStore store(file);
    ASSERT_TRUE(store.persistent());
    store.SetInt("highscore", 4200);
    store.SetInt("walletSoftCurrencyAmount", 350);
    store.SetString("com.quenlow.tarvik:game-save", R"({"goals":null,"alreadyPlayed":true})");
  }

  // Also used on stores that fell back to memory, where it shows that the file's values were
  // loaded before the fallback. EXPECT rather than ASSERT reports every value that differs.
  void ExpectPlayerData(const KeyValueStore& store) {
    EXPECT_EQ(store.GetInt("highscore"), 4200);
    EXPECT_EQ(store.GetInt("walletSoftCurrencyAmount"), 350);
    EXPECT_EQ(store.GetString("com.quenlow.tarvik:game-save"), R"({"goals":null,"alreadyPlayed":true})");
  }

  std::filesystem::path dir = tarvik::test::MakeScratchDir("tarvik-faults");
  // Built from dir, so it has to stay declared after it: members are initialized in declaration
  // order.
  std::filesystem::path file = dir / "prefs.db";
  engine::LogCapture log;
};

TEST_F(StoreFaultsTest, UnknownButHealthySchemaIsLeftUntouchedAndReadInMemory) {
  struct Case {
    const char* name;
    const char* sql;
  };
  // Each case makes one change to an otherwise healthy store, so each kind of difference must be
  // enough by itself to have the schema treated as unknown.
  const std::vector<Case> cases = {
      {"trigger", "CREATE TRIGGER stamp AFTER UPDATE ON prefs BEGIN SELECT 1; END;"},
      {"table", "CREATE TABLE purchases (id INTEGER PRIMARY KEY, receipt TEXT);"},
      {"version", "PRAGMA user_version = 7;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilding the folder keeps the cases apart; otherwise the trigger from the first would
    // still be there in the second.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    MakePlayerStore();
    Sql(file, c.sql);
    // Taken after Sql has closed its connection, so the foreign change is part of the expected
    // bytes.
    const std::string before = ReadBytes(file);
    // Drops what was logged while the store was prepared, so the message found below comes from
    // the open under test.
    log.Clear();
    {
      KeyValueStore store(file);
      EXPECT_FALSE(store.persistent());
      EXPECT_EQ(store.status().problem, StoreProblem::UnknownSchema);
      EXPECT_FALSE(store.setAside().has_value());
      ExpectPlayerData(store);
      // True means the change was accepted, not that it reached the disk: the store reads back
      // 5000 while the file keeps 4200.
      EXPECT_TRUE(store.SetInt("highscore", 5000));
      EXPECT_EQ(store.GetInt("highscore"), 5000);
      EXPECT_TRUE(log.Contains("left untouched"));
    }
    // Compared after the inner block, so a write made by the store's destructor would be caught
    // too.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
  }
}

TEST_F(StoreFaultsTest, DamagedStoreIsSetAsideAfterCopyingEveryRowThatStillReads) {
  // 3000 values of 150 bytes are 450,000 bytes, well above the 60 pages (245,760 bytes) required
  // below, so page offset 30 falls inside the data.
  constexpr int kKeys = 3000;
  {
    KeyValueStore store(file);
    // Starting at 10000 gives all keys the same length, key10000 to key12999. The letter follows
    // from the index (i = 27 gives 'b'), so the last loop can work out each expected value again.
    for (int i = 0; i < kKeys; ++i) store.SetString("key" + std::to_string(10000 + i), std::string(150, 'a' + i % 26));
  }
  const auto size = std::filesystem::file_size(file);
  ASSERT_GT(size, 60u * 4096u);
  // Scribble over one page in the middle of the table.
  std::string bytes = ReadBytes(file);
  // Overwrites bytes 122,880 to 126,975 and nothing else. The file header at the start stays
  // intact, so the file still looks like a database and the damage only shows when its pages are
  // read.
  for (size_t i = 30 * 4096; i < 31 * 4096; ++i) bytes[i] = static_cast<char>(0x5a ^ (i & 0xff));
  { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

  size_t recovered = 0;
  {
    KeyValueStore store(file);
    ASSERT_TRUE(store.persistent());
    ASSERT_TRUE(store.setAside().has_value());
    // The kept file must be the damaged one byte for byte, not a repaired or partly copied
    // version.
    EXPECT_EQ(ReadBytes(*store.setAside()), bytes);
    recovered = store.recoveredValues();
    // More than 2700 of the 3000 rows must survive the loss of one page. The upper bound matters
    // as well: recovering all 3000 would mean the scribble hit no row and the test proved nothing.
    EXPECT_GT(recovered, static_cast<size_t>(kKeys * 9 / 10));
    EXPECT_LT(recovered, static_cast<size_t>(kKeys));
    EXPECT_EQ(store.CheckIntegrity(), "ok");
    EXPECT_TRUE(log.Contains("values that still read were copied into the new store"));
  }
  // A fresh open shows that the recovered rows were really stored, not just held by the store that
  // recovered them.
  KeyValueStore again(file);
  size_t present = 0;
  for (int i = 0; i < kKeys; ++i) {
    std::string key = "key" + std::to_string(10000 + i);
    // A lost key is allowed, a wrong value is not. Counting the keys that are present then checks
    // the number the store reported against what it holds.
    if (!again.HasKey(key)) continue;
    ++present;
    ASSERT_EQ(again.GetString(key), std::string(150, 'a' + i % 26)) << key;
  }
  EXPECT_EQ(present, recovered);
}

TEST_F(StoreFaultsTest, SetAsideNeverOverwritesAndKeepsOnlyTheNewestFew) {
  // Filling 1 to 999 makes the next number gain a digit. Sorted as text, "1000" comes before
  // "999", so picking the newest or the oldest by name order would fail here.
  for (int n = 1; n <= 999; ++n) {
    std::ofstream(file.string() + ".corrupt-" + std::to_string(n), std::ios::binary) << "kept " << n;
  }
  { std::ofstream(file, std::ios::binary) << std::string(4096, 'Q'); }
  // The 4096 bytes of 'Q' are no SQLite database, so opening sets the file aside. The limit of 3
  // includes that new file: 1000, 999 and 998 stay, 997 and below go.
  KeyValueStore store(file, {.vfs = "", .keepSetAside = 3});
  ASSERT_EQ(store.setAside(), std::filesystem::path(file.string() + ".corrupt-1000"));
  EXPECT_EQ(ReadBytes(file.string() + ".corrupt-1000"), std::string(4096, 'Q'));
  // Checking the content, not just that the file exists, shows that older files were neither
  // renumbered nor overwritten.
  EXPECT_EQ(ReadBytes(file.string() + ".corrupt-999"), "kept 999");
  EXPECT_EQ(ReadBytes(file.string() + ".corrupt-998"), "kept 998");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-997"));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
  EXPECT_TRUE(log.Contains("removed the oldest kept damaged store " + file.string() + ".corrupt-1"));
}

TEST_F(StoreFaultsTest, ReadOnlyFileIsReportedAtOpenAndLoggedOnce) {
  MakePlayerStore();
  const std::string before = ReadBytes(file);
  FaultyVfs::Install();
  // Set only after the player's store has been created, because that step needs a writable file.
  // The fault settings are reached through a static call and outlive the store, so they are
  // cleared below.
  FaultyVfs::Faults().readOnly = true;
  {
    KeyValueStore store(file, {.vfs = FaultyVfs::kName});
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.status().problem, StoreProblem::ReadOnly);
    ExpectPlayerData(store);
    // Ten accepted writes, 5000 to 5009, must add nothing to the single error: the problem is told
    // at open, not per write.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(store.SetInt("highscore", 5000 + i));
    EXPECT_EQ(store.GetInt("highscore"), 5009);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("cannot be written"));
  }
  // Cleared after the store has closed, so its destructor runs under the read-only fault as well.
  FaultyVfs::Faults().Clear();
  EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(StoreFaultsTest, WritesTheDiskRefusesWaitInOrderAndLandWhenItRecovers) {
  struct Case {
    const char* name;
    int writeError;
    int syncError;
  };
  // The sync case lets writes through and fails only when they are synced, so a store that checked
  // write results alone would miss it.
  const std::vector<Case> cases = {
      {"disk full", SQLITE_FULL, SQLITE_OK},
      {"write error", SQLITE_IOERR_WRITE, SQLITE_OK},
      {"sync error", SQLITE_OK, SQLITE_IOERR_FSYNC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FaultyVfs::Install();
    MakePlayerStore();
    log.Clear();
    {
      KeyValueStore store(file, {.vfs = FaultyVfs::kName});
      ASSERT_TRUE(store.persistent());
      // The faults begin after a normal open, so the store starts out persistent and has to notice
      // the trouble in the middle of a session.
      FaultyVfs::Faults().writeError = c.writeError;
      FaultyVfs::Faults().syncError = c.syncError;
      EXPECT_TRUE(store.SetInt("highscore", 9000));
      // Two writes to one key, then a delete of another, make order visible: replayed in the wrong
      // order, the amount would end at 1 instead of 2.
      EXPECT_TRUE(store.SetInt("walletSoftCurrencyAmount", 1));
      EXPECT_TRUE(store.SetInt("walletSoftCurrencyAmount", 2));
      EXPECT_TRUE(store.DeleteKey("com.quenlow.tarvik:game-save"));
      EXPECT_GT(store.PendingWrites(), 0u);
      EXPECT_FALSE(store.Pump());
      // The game reads what it wrote; the player is told it is not being saved.
      EXPECT_EQ(store.GetInt("highscore"), 9000);
      EXPECT_EQ(store.GetInt("walletSoftCurrencyAmount"), 2);
      EXPECT_FALSE(store.HasKey("com.quenlow.tarvik:game-save"));
      EXPECT_FALSE(store.status().persistent);
      EXPECT_EQ(store.status().problem, StoreProblem::WritesFailing);
      // One error covers four refused writes and a failed Pump; a message for each attempt would
      // flood the log while the disk stays full.
      EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);

      FaultyVfs::Faults().Clear();
      EXPECT_TRUE(store.Pump());
      EXPECT_EQ(store.PendingWrites(), 0u);
      EXPECT_TRUE(store.status().persistent);
      // Each change counts, even when a later one replaces it: one for the high score, two for the
      // amount and one for the delete make 4.
      EXPECT_EQ(store.CommittedWrites(), 4u);
    }
    // Opened without the fault VFS after the first store has closed, so these values come from
    // what was stored and not from the first store's memory.
    KeyValueStore again(file);
    EXPECT_EQ(again.GetInt("highscore"), 9000);
    EXPECT_EQ(again.GetInt("walletSoftCurrencyAmount"), 2);
    EXPECT_FALSE(again.HasKey("com.quenlow.tarvik:game-save"));
    EXPECT_EQ(again.CheckIntegrity(), "ok");
  }
}

TEST_F(StoreFaultsTest, HeldLockQueuesWritesInOrderWithoutWaiting) {
  MakePlayerStore();
  KeyValueStore store(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything, so the store
  // cannot commit for as long as this transaction is open.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // The high score is written twice with another key in between, so the 2 found in the file at the
  // end shows that the queue kept its order.
  EXPECT_TRUE(store.SetInt("highscore", 1));
  EXPECT_TRUE(store.SetInt("a", 1));
  EXPECT_TRUE(store.SetInt("highscore", 2));
  EXPECT_TRUE(store.SetString("b", "x"));
  EXPECT_EQ(store.CommittedWrites(), 0u);
  EXPECT_GT(store.PendingWrites(), 0u);
  EXPECT_FALSE(store.Pump());
  EXPECT_EQ(store.GetInt("highscore"), 2);
  EXPECT_EQ(store.GetString("b"), "x");
  // Busy is not failure: still saving, and said once rather than per write.
  EXPECT_TRUE(store.status().persistent);
  EXPECT_EQ(log.Count("locked by another process"), 1u);

  // Ending the transaction frees the lock; the store is not told and commits at its next Pump.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store.Pump());
  EXPECT_EQ(store.CommittedWrites(), 4u);

  // Asks the file through a separate connection, since the store's own GetInt returned 2 even
  // while the writes were still waiting.
  sqlite3* check = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &check), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(check, "SELECT value FROM prefs WHERE key = 'highscore'", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 2);
  sqlite3_finalize(s);
  sqlite3_close(check);
}

// Writes made together reach the file in one commit: another reader sees none of them until the
// last is made, and a held lock keeps them waiting together rather than one by one.
TEST_F(StoreFaultsTest, WritesMadeTogetherCommitTogether) {
  MakePlayerStore();
  KeyValueStore store(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // A second connection sees only committed rows, so this returns 0, 1 or 2 of the two keys. The
  // statement is finalized each time: left open, it would hold its read transaction and could keep
  // showing an old snapshot.
  auto storedCount = [&] {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs WHERE key IN ('coins', 'paid')", -1, &s, nullptr);
    sqlite3_step(s);
    int n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
  };
  // True means the whole group was committed. A count of 1 in between would show that the first
  // write had gone out alone.
  EXPECT_TRUE(store.WriteTogether([&] {
    store.SetInt("coins", 15);
    EXPECT_EQ(storedCount(), 0);
    EXPECT_EQ(store.GetInt("coins"), 15);  // the writer reads its own writes at once
    store.SetString("paid", "[1]");
    EXPECT_EQ(storedCount(), 0);
  }));
  EXPECT_EQ(storedCount(), 2);
  EXPECT_EQ(store.CommittedWrites(), 2u);

  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // With the lock held the group cannot commit, so the call returns false, yet both writes are
  // kept and wait for Pump.
  EXPECT_FALSE(store.WriteTogether([&] {
    store.SetInt("coins", 25);
    store.SetString("paid", "[1,2]");
  }));
  EXPECT_EQ(store.PendingWrites(), 2u);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(store.Pump());
  // Two writes from the first group and two from the second.
  EXPECT_EQ(store.CommittedWrites(), 4u);
  sqlite3_close(other);
}

TEST_F(StoreFaultsTest, WaitingWritesAreRetriedOnLaterFramesOfTheRunningScene) {
  engine::Scene scene;
  engine::PlayerPrefs::SetDataDir(dir);
  // Opens the store and commits before the lock is taken, so the second write is the only one left
  // waiting.
  engine::PlayerPrefs::SetInt("highscore", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(engine::PlayerPrefs::SetInt("highscore", 2));
  for (int i = 0; i < 3; ++i) scene.Tick(1.0f / 60.0f);
  // Still exactly 1 after three frames: failed retries neither drop the write nor queue it again.
  EXPECT_EQ(engine::PlayerPrefs::Store().PendingWrites(), 1u);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // Nothing here calls Pump; the scene's tick alone has to retry, and one frame after the lock is
  // freed must be enough.
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(engine::PlayerPrefs::Store().PendingWrites(), 0u);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'highscore'", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 2);
  sqlite3_finalize(s);
  sqlite3_close(other);
  // PlayerPrefs is static and outlives the test, so it is taken off this folder before TearDown
  // deletes it.
  engine::PlayerPrefs::SetDataDir({});
}

TEST_F(StoreFaultsTest, WritesStillWaitingAtCloseAreCommittedOnceTheLockIsFree) {
  {
    KeyValueStore store(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Queued behind the lock and never pumped. The lock is freed before the block ends, which
    // leaves the commit to the store's destructor.
    store.SetInt("highscore", 77);
    ASSERT_EQ(store.PendingWrites(), 1u);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
  }
  KeyValueStore again(file);
  EXPECT_EQ(again.GetInt("highscore"), 77);
}

TEST_F(StoreFaultsTest, SecondInstanceRunsInMemoryWithTheFirstOnesData) {
  MakePlayerStore();
  // Has to stay alive while the second store opens, because it is what makes the file in use. Both
  // live in one process, so the check must also tell two stores in the same process apart.
  KeyValueStore first(file);
  ASSERT_TRUE(first.persistent());
  {
    KeyValueStore second(file);
    EXPECT_FALSE(second.persistent());
    EXPECT_EQ(second.status().problem, StoreProblem::InUse);
    EXPECT_TRUE(log.Contains("another Tarvik is using"));
    ExpectPlayerData(second);
    // Changes only the second store's memory; the first must still read 350 afterwards.
    second.SetInt("walletSoftCurrencyAmount", 1);
  }
  EXPECT_EQ(first.GetInt("walletSoftCurrencyAmount"), 350);
}

TEST_F(StoreFaultsTest, ValueOfTheWrongTypeIsKeptBeforeItsFirstOverwrite) {
  struct Case {
    const char* name;
    const char* sqlValue;
    const char* typeOf;
  };
  // The last value is 2^40. It has the integer type SQLite expects but does not fit a 32-bit int,
  // whose largest value is 2,147,483,647, so checking the type alone would not catch it.
  const std::vector<Case> cases = {
      {"text", "'1200 coins'", "text"},
      {"real", "3.75", "real"},
      {"blob", "x'00ff10'", "blob"},
      {"out of range", "1099511627776", "integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    MakePlayerStore();
    // The literal is placed in the SQL as it stands, so SQLite stores text, real, blob or integer
    // just as the case spells it.
    Sql(file, std::string("UPDATE prefs SET value = ") + c.sqlValue + " WHERE key = 'walletSoftCurrencyAmount'");
    log.Clear();
    {
      KeyValueStore store(file);
      // The caller's default comes back, not a conversion: '1200 coins' must not read as 1200, nor
      // 3.75 as 3.
      EXPECT_EQ(store.GetInt("walletSoftCurrencyAmount", -1), -1);
      EXPECT_TRUE(store.SetInt("walletSoftCurrencyAmount", 10));
      EXPECT_TRUE(store.SetInt("walletSoftCurrencyAmount", 20));
      EXPECT_EQ(store.GetInt("walletSoftCurrencyAmount"), 20);
      // Only the first overwrite replaces an unreadable value. The second replaces 10, a proper
      // integer, so no second copy is made and the first is not lost.
      EXPECT_EQ(log.Count("kept as \"walletSoftCurrencyAmount.unreadable\""), 1u);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // Both the type and the value are checked, because SQLite compares integers and reals by
    // number and equality alone would miss a change of type. The comparison yields 1 when they
    // match.
    std::string query = std::string("SELECT typeof(value), value = ") + c.sqlValue +
                        " FROM prefs WHERE key = 'walletSoftCurrencyAmount.unreadable'";
    ASSERT_EQ(sqlite3_prepare_v2(db, query.c_str(), -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), c.typeOf);
    EXPECT_EQ(sqlite3_column_int(s, 1), 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
}

TEST_F(StoreFaultsTest, CheckpointLeavesTheWholeSessionInTheFileAlone) {
  KeyValueStore store(file);
  store.SetInt("highscore", 31);
  store.SetString("name", "pilot");
  // Copies the database file without its write-ahead log, so the copy shows what the main file
  // holds by itself; -1 means the key is not in it yet.
  auto copyAndRead = [&](const char* name) {
    std::filesystem::path copy = dir / name;
    std::filesystem::copy_file(file, copy);
    KeyValueStore alone(copy);
    return alone.GetInt("highscore", -1);
  };
  EXPECT_EQ(copyAndRead("before.db"), -1);  // still only in the log
  // Checkpoint moves the logged commits into the main file, which is why the second copy reads 31.
  EXPECT_TRUE(store.Checkpoint());
  EXPECT_EQ(copyAndRead("after.db"), 31);
}

// A commit is in the log when it returns (a killed process keeps it) without waiting for the disk;
// the store's sync thread brings it to disk, and the file alone holds it afterwards. Over a log
// started over too, whose first commit SQLite would otherwise sync on the committing thread.
TEST_F(StoreFaultsTest, CommitsNeverSyncOnTheCallersThreadAndTheSyncThreadBringsThemToDisk) {
  KeyValueStoreOptions options;
  options.vfs = FaultyVfs::Install();
  ASSERT_NE(options.vfs, "");
  KeyValueStore store(file, options);
  ASSERT_TRUE(store.persistent());
  // Set after the open, so syncs made while the store was being created are not counted against
  // this thread.
  FaultyVfs::Faults().watched = std::this_thread::get_id();
  int copies = 0;
  auto copyAndRead = [&] {
    // copy_file throws when the target exists, so each copy takes a new number.
    std::filesystem::path copy = dir / ("copy-" + std::to_string(++copies) + ".db");
    std::filesystem::copy_file(file, copy);
    KeyValueStore alone(copy);
    return alone.GetInt("highscore", -1);
  };
  for (int round = 1; round <= 3; ++round) {
    for (int point = 0; point < 20; ++point) ASSERT_TRUE(store.SetInt("highscore", round * 100 + point));
    ASSERT_TRUE(store.SetString("save", std::string(5000, char('a' + round))));
    // Compared after the wait: one request must add exactly one background sync.
    const uint64_t before = store.BackgroundSyncs();
    store.SyncInBackground();
    // The copy below is meaningful only once the sync has finished; taken earlier, the file could
    // still lack the newest commits.
    ASSERT_TRUE(store.WaitForSync(5000));
    EXPECT_EQ(store.BackgroundSyncs(), before + 1);
    // The last of the 20 points is the value to find: 119, 219 and 319 for the three rounds.
    EXPECT_EQ(copyAndRead(), round * 100 + 19) << "round " << round;
  }
  EXPECT_EQ(FaultyVfs::Faults().syncsOnWatched.load(), 0);
  // Shows that syncs were being counted at all; without it the zero above would also pass if
  // nothing had been synced.
  EXPECT_GT(FaultyVfs::Faults().syncs.load(), 0);
  FaultyVfs::Faults().watched = std::thread::id();
}

// A real full disk: a small tmpfs, where the system lets us mount one (root), else skipped (the
// fault VFS above covers the same path everywhere).
class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mounted over the scratch folder, which the member initializer has already created. If the
    // mount fails the body is skipped, but TearDown still runs.
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    mounted = true;
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    // Unmounted before the delete, since a mount point cannot be removed. MNT_DETACH lets this
    // succeed even if a file in it is still open.
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir = tarvik::test::MakeScratchDir("tarvik-full");
  bool mounted = false;
  engine::LogCapture log;
};

TEST_F(FullDiskTest, ChangesWaitWhileTheDiskIsFullAndLandOnceThereIsRoom) {
  const auto file = dir / "prefs.db";
  KeyValueStore store(file);
  ASSERT_TRUE(store.persistent());
  ASSERT_TRUE(store.SetInt("highscore", 4200));
  {
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // Each block is flushed so that a full disk shows up at once and not later from the stream's
    // buffer. At 4096 bytes a block, 256k is used up after at most 64 rounds.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  // 64 KiB cannot fit now, yet the change is accepted and waits. The small write after it must
  // wait as well, not overtake it.
  EXPECT_TRUE(store.SetString("big", std::string(64 * 1024, 'b')));
  EXPECT_TRUE(store.SetInt("highscore", 5000));
  EXPECT_GT(store.PendingWrites(), 0u);
  EXPECT_EQ(store.status().problem, StoreProblem::WritesFailing);
  EXPECT_EQ(store.GetInt("highscore"), 5000);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);

  // Removing the filler makes room again; no reopening is needed, only the next Pump.
  std::filesystem::remove(dir / "filler");
  EXPECT_TRUE(store.Pump());
  EXPECT_TRUE(store.status().persistent);
  EXPECT_EQ(store.CheckIntegrity(), "ok");
  EXPECT_EQ(store.GetString("big").size(), 64u * 1024u);
  EXPECT_EQ(store.GetInt("highscore"), 5000);
}

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* v = std::getenv(name);
      // An unset variable is saved as nullopt, apart from one set to an empty string, so TearDown
      // can restore either state exactly.
      saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    // Takes the static PlayerPrefs off the test's folder before the environment is restored and
    // the folder deleted.
    engine::PlayerPrefs::SetDataDir({});
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::filesystem::remove_all(dir);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  std::filesystem::path dir = tarvik::test::MakeScratchDir("tarvik-folder");
  engine::LogCapture log;
};

TEST_F(DataFolderTest, NewFoldersArePrivateWhateverTheUmask) {
  // A mask of 0 removes no permissions and 0777 removes them all, even the owner's, so no mode
  // passed to mkdir comes out as 0700 under 0777. The folder's mode has to be set explicitly.
  for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
    SCOPED_TRACE(mask);
    // The mask is printed in decimal, giving home0, home18 and home511. None of them exists yet,
    // so every folder checked below is made by the code under test.
    std::filesystem::path home = dir / ("home" + std::to_string(mask));
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    mode_t old = umask(mask);
    engine::PlayerPrefs::SetDataDir({});
    engine::PlayerPrefs::SetInt("k", 1);
    // The umask belongs to the whole process, so it is restored before any ASSERT can leave the
    // test early.
    umask(old);
    // The parents count too: home and share are also created on the way and must be private as
    // well.
    for (const auto& folder : {home, home / "share", home / "share" / "tarvik"}) {
      struct stat st {};
      ASSERT_EQ(stat(folder.c_str(), &st), 0) << folder;
      EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    engine::PlayerPrefs::Close();
  }
}

TEST_F(DataFolderTest, NoHomeMeansMemoryOnlyNeverASharedFolder) {
  // An empty, an unset and a relative HOME. A relative path would depend on the folder the game
  // was started from, so it counts as no home at all.
  for (const char* home : std::vector<const char*>{"", nullptr, "relative/home"}) {
    SCOPED_TRACE(home ? home : "(unset)");
    // Removed so that HOME alone decides the result.
    unsetenv("XDG_DATA_HOME");
    if (home) {
      setenv("HOME", home, 1);
    } else {
      unsetenv("HOME");
    }
    engine::PlayerPrefs::SetDataDir({});
    EXPECT_TRUE(engine::PlayerPrefs::DataDir().empty());
    // Writes still work for the session; the status below is what tells that they will not last.
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("highscore", 12));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("highscore"), 12);
    auto status = engine::PlayerPrefs::Status();
    EXPECT_FALSE(status.persistent);
    EXPECT_EQ(status.problem, StoreProblem::NoDataFolder);
    EXPECT_TRUE(log.Contains("values are kept in memory only"));
  }
}

}  // namespace
