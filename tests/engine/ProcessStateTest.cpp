// What the between-tests reset puts back: a test binary run whole depends on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Locale.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/ProcessState.h"
#include "support/TestWorld.h"

namespace {

TEST(ProcessStateTest, EnvironmentWorkingFolderAndDataFolderComeBackAsTheBinaryStarted) {
  const char* path = std::getenv("PATH");
  const char* home = std::getenv("HOME");
  if (path == nullptr || home == nullptr) GTEST_SKIP() << "needs PATH and HOME";
  // Copies the text, because the pointers from getenv may stop being valid once setenv and
  // unsetenv change the environment below.
  const std::string keptPath = path, keptHome = home;
  const auto keptDir = std::filesystem::current_path();
  const auto keptData = engine::PlayerPrefs::DataDir();
  const auto keptLanguage = engine::Locale::GetSystemLanguage();
  const auto scratch = tarvik::test::MakeTempDir("tarvik-process");

  // Covers three kinds of change: a variable added, one overwritten and one removed.
  setenv("TARVIK_LEFT_BEHIND", "1", 1);
  setenv("PATH", "/nowhere", 1);
  unsetenv("HOME");
  std::filesystem::current_path(scratch);
  engine::PlayerPrefs::SetDataDir(scratch);
  // Picks a language that differs from the current one, or the reset would have nothing visible to
  // undo: german becomes thai, anything else becomes german.
  ASSERT_TRUE(engine::Locale::SetOverrideLanguage(keptLanguage == "german" ? "thai" : "german"));
  ASSERT_NE(engine::Locale::GetSystemLanguage(), keptLanguage);

  tarvik::test::ResetEngineState();
  EXPECT_EQ(std::getenv("TARVIK_LEFT_BEHIND"), nullptr);
  EXPECT_STREQ(std::getenv("PATH"), keptPath.c_str());
  EXPECT_STREQ(std::getenv("HOME"), keptHome.c_str());
  EXPECT_EQ(std::filesystem::current_path(), keptDir);
  EXPECT_EQ(engine::PlayerPrefs::DataDir(), keptData);
  EXPECT_EQ(engine::Locale::GetSystemLanguage(), keptLanguage);
  // Comes after the reset, which has moved the working folder back out of this directory.
  std::filesystem::remove_all(scratch);
}

}  // namespace
