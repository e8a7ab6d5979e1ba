/*
 * Checks that the unsaved-progress banner follows the state of PlayerPrefs as the store turns
 * memory-only and back, and that its text follows the loaded language.
 */
#include "app/StoreStatusBanner.h"

#include <gtest/gtest.h>

#include "engine/platform/Locale.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/LocalizationManager.h"
#include "support/TestWorld.h"

namespace tarvik::app {
namespace {

class StoreStatusBannerTest : public test::TestWorld {};

TEST_F(StoreStatusBannerTest, ShowsWhileNothingIsSavedAndGoesWhenSavingResumes) {
  StoreStatusBanner* banner = StoreStatusBanner::Build(scene());
  Frame();
  EXPECT_FALSE(banner->IsShown());

  engine::PlayerPrefs::UseMemoryOnly("test: no folder");
  // The change of store need not show at once: one check interval, with 0.1 s to spare, passes
  // before the look.
  Advance(StoreStatusBanner::CHECK_INTERVAL + 0.1);
  EXPECT_TRUE(banner->IsShown());

  engine::PlayerPrefs::SetDataDir(tempDir());
  Advance(StoreStatusBanner::CHECK_INTERVAL + 0.1);
  EXPECT_FALSE(banner->IsShown());
}

TEST_F(StoreStatusBannerTest, SpeaksThePlayersLanguageOrEnglish) {
  EXPECT_EQ(StoreStatusBanner::Message(), "Your progress is not being saved");  // no language loaded yet
  ASSERT_TRUE(engine::Locale::SetOverrideLanguage("German"));
  Create("Localization")->AddComponent<LocalizationManager>();
  EXPECT_EQ(StoreStatusBanner::Message(), "Dein Fortschritt wird nicht gespeichert");
  // The override is static and would otherwise carry German into later tests.
  engine::Locale::ClearOverrideLanguage();
}

}  // namespace
}  // namespace tarvik::app
