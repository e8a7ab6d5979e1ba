#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/LocalClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "modes/DailyChallenge.h"
#include "support/TempPrefs.h"

namespace tarvik::test {
namespace {

using engine::LocalClock;

constexpr int64_t kSecond = LocalClock::kTicksPerSecond;
constexpr int64_t At(int64_t unixSeconds) { return LocalClock::kUnixEpochTicks + unixSeconds * kSecond; }

// The UTC calendar: the day of a moment (the last tick of a day, midnight, before 1970, a leap
// day), the days either side across month, year and leap ends, and the wait for the next day.
TEST(DailyChallengeTest, TheDayTurnsAtUtcMidnightAcrossMonthsYearsAndLeapDays) {
  struct Case {
    int64_t ticks;
    uint32_t day;
    int64_t secondsLeft;
  } cases[] = {
      {At(1798675200), 20261231, 86400},                 // 2026-12-31 00:00:00
      {At(1798761600) - 1, 20261231, 1},                 // its last tick
      {At(1798761600), 20270101, 86400},                 // New Year
      {At(1709164800) + 3723 * kSecond, 20240229, 82677},  // a leap day, 01:02:03
      {At(0) - kSecond, 19691231, 1},
  };
  for (const Case& c : cases) {
    LocalClock::SetUtcOverride(c.ticks);
    EXPECT_EQ(DailyChallenge::Today(), c.day) << c.ticks;
    EXPECT_EQ(DailyChallenge::SecondsUntilNextDay(), c.secondsLeft) << c.day;
  }
  EXPECT_EQ(DailyChallenge::DayAfter(20261231), 20270101u);
  EXPECT_EQ(DailyChallenge::DayBefore(20270101), 20261231u);
  EXPECT_EQ(DailyChallenge::DayBefore(20240301), 20240229u);
  EXPECT_EQ(DailyChallenge::DayBefore(20230301), 20230228u);
  EXPECT_EQ(DailyChallenge::DayAfter(21000228), 21000301u);  // no leap day in 2100
  for (uint32_t bad : {0u, 20261232u, 20270229u, 20261300u, 19991231u, 20260100u}) {
    EXPECT_FALSE(DailyChallenge::IsValidDay(bad)) << bad;
  }
  EXPECT_TRUE(DailyChallenge::IsValidDay(20280229));
}

// Each day keeps its own best; the verified board's figure counts when it is higher; a run beats
// the best only by scoring more than it; nothing is kept for a day that is not a date.
TEST(DailyChallengeTest, EachDayKeepsItsOwnBestAndTheBoardsFigureCounts) {
  TempDataDir data;
  EXPECT_TRUE(DailyChallenge::RecordScore(20261231, 120));
  EXPECT_FALSE(DailyChallenge::RecordScore(20261231, 120));
  EXPECT_FALSE(DailyChallenge::RecordScore(20261231, 80));
  EXPECT_EQ(DailyChallenge::GetBest(20261231), 120);
  EXPECT_EQ(DailyChallenge::GetBest(20270101), 0);
  EXPECT_FALSE(DailyChallenge::RecordScore(20270101, 0));  // a run of nothing beats nothing

  // The board verified a better run from another device.
  DailyChallenge::SetVerifiedBest(20261231, 300);
  DailyChallenge::SetVerifiedBest(20261231, 200);  // a lower figure never lowers it
  EXPECT_EQ(DailyChallenge::GetBest(20261231), 300);
  EXPECT_FALSE(DailyChallenge::RecordScore(20261231, 250));
  EXPECT_EQ(DailyChallenge::GetLocalBest(20261231), 250);
  EXPECT_TRUE(DailyChallenge::RecordScore(20261231, 301));
  EXPECT_EQ(DailyChallenge::GetBest(20261231), 301);

  EXPECT_FALSE(DailyChallenge::RecordScore(20261232, 999));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("dailyBest_20261232"));
  // A damaged value (text under the key) reads as no best rather than breaking the screen.
  engine::PlayerPrefs::SetString("dailyBest_20270102", "junk");
  EXPECT_EQ(DailyChallenge::GetBest(20270102), 0);
  EXPECT_TRUE(DailyChallenge::RecordScore(20270102, 5));
}

// The date and the countdown in the player's language.
TEST(DailyChallengeTest, TheDateAndTheCountdownAreWrittenInThePlayersLanguage) {
  EXPECT_EQ(DailyChallenge::FormatDate(20261231), "Dec 31, 2026");
  EXPECT_EQ(engine::NumberFormat::Clock(3 * 3600 + 12 * 60 + 47), "3:12:47");
  EXPECT_EQ(engine::NumberFormat::Clock(59), "0:00:59");
  ASSERT_TRUE(engine::NumberFormat::SetLocale("ja"));
  EXPECT_EQ(DailyChallenge::FormatDate(20261231), "2026年12月31日");
  ASSERT_TRUE(engine::NumberFormat::SetLocale("ar"));
  EXPECT_EQ(engine::NumberFormat::Clock(3723), "\u0661:\u0660\u0662:\u0660\u0663");
  EXPECT_NE(DailyChallenge::FormatDate(20261231).find("\u0663\u0661"), std::string::npos);
}

}  // namespace
}  // namespace tarvik::test
