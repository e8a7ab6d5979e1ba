// The daily entry on the mode selection follows the clock while the player looks at it: the
// countdown each second, the date when midnight passes (UTC); its button chooses the daily mode.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/platform/LocalClock.h"
#include "ui/GameModeSelection.h"
#include "ui/ScreenNames.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;
using engine::LocalClock;

constexpr int64_t kSecond = LocalClock::kTicksPerSecond;
// 2026-12-31 23:59:58 UTC.
constexpr int64_t kTwoSecondsToNewYear = LocalClock::kUnixEpochTicks + (1798761600LL - 2) * kSecond;

class DailyEntryTest : public ScreensTest {};

TEST_F(DailyEntryTest, TheDateAndTheCountdownFollowTheClockWhileShown) {
  LocalClock::SetUtcOverride(kTwoSecondsToNewYear);
  UIManager::Show(ScreenNames::MENU);
  UIManager::Show(ScreenNames::GAME_MODE_SELECTION);
  Frame();
  auto* screen = ScreenAs<GameModeSelection>(ScreenNames::GAME_MODE_SELECTION);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->dailyText->text(), "DAILY");
  EXPECT_EQ(screen->dailyDateText->text(), "Dec 31, 2026");
  EXPECT_EQ(screen->dailyTimeLeftText->text(), "New sky in \u20680:00:02\u2069");

  LocalClock::SetUtcOverride(kTwoSecondsToNewYear + kSecond);
  Frame();
  EXPECT_EQ(screen->dailyTimeLeftText->text(), "New sky in \u20680:00:01\u2069");

  LocalClock::SetUtcOverride(kTwoSecondsToNewYear + 2 * kSecond);  // midnight
  Frame();
  EXPECT_EQ(screen->dailyDateText->text(), "Jan 1, 2027");
  EXPECT_EQ(screen->dailyTimeLeftText->text(), "New sky in \u206824:00:00\u2069");
}

}  // namespace
}  // namespace tarvik::test
