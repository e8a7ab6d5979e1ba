/*
 * Exercises the key-value store on real files in a scratch folder, then the static preferences
 * front that keeps one in its data folder. Most store tests write, let the store go out of scope
 * and open a second one on the same path, so that what they read has come from disk. The rest
 * damage or block the path before opening and check which way the store falls back: a damaged file
 * is moved aside for a new store, while a path that cannot be opened is left alone and values live
 * in memory.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "engine/storage/PlayerPrefs.h"
#include "support/TempPrefs.h"

namespace {

using engine::KeyValueStore;
using tarvik::test::MakeScratchDir;

// The framework builds a new fixture for each test, so no test sees another's files. Stores are
// locals of the test bodies and are therefore closed before TearDown removes the folder.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Must stay declared above the file path, which is initialised from it.
  std::filesystem::path dir = MakeScratchDir("tarvik-kv");
  std::filesystem::path file = dir / "store.db";
  engine::LogCapture log;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopeningAndKeepTheirType) {
  // The explicit length keeps all three bytes; built from the literal alone, the string would stop
  // at the NUL and hold just "a".
  const std::string withNul("a\0b", 3);
  {
    KeyValueStore store(file);
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(store.SetInt("max", INT_MAX));
    EXPECT_TRUE(store.SetInt("min", INT_MIN));
    EXPECT_TRUE(store.SetFloat("f", 812.57f));
    EXPECT_TRUE(store.SetString("s", "Olá, 世界"));
    EXPECT_TRUE(store.SetString("empty", ""));
    EXPECT_TRUE(store.SetString("nul", withNul));
    EXPECT_TRUE(store.SetInt("over", 1));
    // The second write to the same key replaces the first, so the reopened store reads 2.
    EXPECT_TRUE(store.SetInt("over", 2));
  }
  KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  // Compared exactly, not within a tolerance: the float has to come back with the same bits.
  EXPECT_EQ(store.GetFloat("f"), 812.57f);
  EXPECT_EQ(store.GetString("s"), "Olá, 世界");
  EXPECT_EQ(store.GetString("nul"), withNul);
  EXPECT_EQ(store.GetInt("over"), 2);
  // The empty string is a value, not an absent key.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  // FindString tells a stored empty string from no string at all, which GetString with its default
  // of "" cannot.
  EXPECT_EQ(store.FindString("empty"), std::optional<std::string>(""));
  // Another type under the key reads as the default, like an absent key.
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetFloat("max", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("max", "x"), "x");
  EXPECT_EQ(store.FindString("max"), std::nullopt);
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(store.CheckIntegrity(), "ok");
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0u);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
  KeyValueStore store(file);
  store.SetInt("a", 1);
  store.SetString("b", "x");
  EXPECT_TRUE(store.DeleteKey("a"));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  // Deleting a key that was never set counts as success.
  EXPECT_TRUE(store.DeleteKey("never"));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(KeyValueStoreTest, KeysAreBoundNotSpliced) {
  KeyValueStore store(file);
  const std::string evil = "x'); DELETE FROM prefs; --";
  store.SetInt("keep", 1);
  EXPECT_TRUE(store.SetString(evil, evil));
  EXPECT_EQ(store.GetString(evil), evil);
  // Had the key's text been run as part of the statement, its DELETE would have emptied the table
  // and this would read the default.
  EXPECT_EQ(store.GetInt("keep"), 1);
}

TEST_F(KeyValueStoreTest, UnreadableFileIsKeptAsideAndANewStoreStarts) {
  const std::string garbage(4096, 'Z');
  { std::ofstream(file, std::ios::binary) << garbage; }
  {
    KeyValueStore store(file);
    ASSERT_TRUE(store.persistent());
    ASSERT_TRUE(store.setAside().has_value());
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_TRUE(store.SetInt("fresh", 3));
    std::ifstream in(*store.setAside(), std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    // Equal bytes show that the damaged file was preserved as it was, while the new store already
    // works under the original name.
    EXPECT_EQ(kept, garbage);
  }
  KeyValueStore again(file);
  // The replacement is a valid database, so the next open has nothing to set aside.
  EXPECT_FALSE(again.setAside().has_value());
  EXPECT_EQ(again.GetInt("fresh"), 3);
}

TEST_F(KeyValueStoreTest, TruncatedDatabaseIsKeptAside) {
  {
    KeyValueStore store(file);
    store.SetInt("a", 1);
  }
  // Truncating a page-aligned database leaves a header that promises pages that are gone.
  std::filesystem::resize_file(file, 100);
  // A write-ahead log left beside the file could still supply the lost pages. Removing it is
  // harmless when the file is already absent.
  std::filesystem::remove(file.string() + "-wal");
  KeyValueStore store(file);
  EXPECT_TRUE(store.setAside().has_value());
  EXPECT_TRUE(store.SetInt("b", 2));
  EXPECT_EQ(store.GetInt("b"), 2);
}

TEST_F(KeyValueStoreTest, NoUsableFolderFallsBackToMemory) {
  std::filesystem::path blocker = dir / "not-a-folder";
  { std::ofstream(blocker) << "x"; }
  // The parent is a regular file, so no folder can be made there, whatever rights the test runs
  // with.
  KeyValueStore store(blocker / "store.db");
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(log.Contains("in memory only"));
  EXPECT_TRUE(store.SetInt("a", 5));
  EXPECT_EQ(store.GetInt("a"), 5);
}

TEST_F(KeyValueStoreTest, FileTheSystemWillNotOpenIsLeftInPlace) {
  // A folder where the file should be: opening fails, but nothing says the player's store is bad,
  // so it must not be moved aside for a new, empty one to take its place.
  std::filesystem::create_directories(file / "kept");
  {
    KeyValueStore store(file);
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(store.setAside().has_value());
    EXPECT_TRUE(store.SetInt("a", 5));
    EXPECT_EQ(store.GetInt("a"), 5);
  }
  EXPECT_TRUE(std::filesystem::is_directory(file / "kept"));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
}

class PlayerPrefsTest : public tarvik::test::PrefsTest {};

TEST_F(PlayerPrefsTest, OpensInTheDataFolderAndFollowsSetDataDir) {
  engine::PlayerPrefs::SetInt("k", 4);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db"));
  EXPECT_EQ(engine::PlayerPrefs::Store().file(), data.path() / "prefs.db");

  auto other = MakeScratchDir("tarvik-other");
  engine::PlayerPrefs::SetDataDir(other);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));
  engine::PlayerPrefs::SetDataDir(data.path());
  // Reading 4 again shows that each folder keeps its own values and that switching back reopens
  // the first store.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("k"), 4);
  std::filesystem::remove_all(other);
}

TEST(PlayerPrefsDefaultFolder, IsUnderXdgDataHomeOrHome) {
  setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
  // The folder is worked out from the environment at the time of the call, so the change below
  // takes effect without SetDataDir.
  EXPECT_EQ(engine::PlayerPrefs::DataDir(), std::filesystem::path("/tmp/xdg-here/tarvik"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/pilot", 1);
  EXPECT_EQ(engine::PlayerPrefs::DataDir(), std::filesystem::path("/home/pilot/.local/share/tarvik"));
}

}  // namespace
