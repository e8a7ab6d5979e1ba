/*
 * Checks the small helpers for hashing, dates, tick counts, bounded arithmetic and replacement
 * text. The parsers take one exact form and return an empty optional for anything else, so callers
 * do not get a half-read value. Ticks are steps of 100 nanoseconds from the start of year 1, ten
 * million to a second. The tests are independent except for the static clock override, which has
 * to be removed after use.
 */
#include "persistence/TarvikUtils.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/LocalClock.h"
#include "persistence/Encrypt.h"

namespace tarvik {
namespace {

TEST(EncryptTest, Sha1MatchesPublishedVectors) {
  EXPECT_EQ(Encrypt::SHA1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Encrypt::SHA1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // UTF-8 bytes as they are.
  EXPECT_EQ(Encrypt::SHA1("ção").size(), 40u);
  // Accents are not folded before hashing, so the two spellings give different digests.
  EXPECT_NE(Encrypt::SHA1("ção"), Encrypt::SHA1("cao"));
}

TEST(TarvikUtilsTest, ConvertToDateTimeTakesOnlyTheExactPattern) {
  auto dt = TarvikUtils::ConvertToDateTime("05/03/2021 14:07:09.250");
  ASSERT_TRUE(dt.has_value());
  // The day comes first: 05/03 is 5 March.
  EXPECT_EQ(*dt, (DateTime{2021, 3, 5, 14, 7, 9, 250}));
  // Besides wrong widths and separators, the list has well-formed but impossible dates: 31
  // February, 29 February in the common year 2021, month 13, hour 24 and year 0. A trailing space
  // and non-ASCII digits are refused too.
  for (const char* bad : {"5/3/2021 14:07:09", "05/03/2021 14:07:09", "05/03/2021 14:07:09.25", "05-03-2021 14:07:09.250",
                          "31/02/2021 10:00:00.000", "29/02/2021 10:00:00.000", "05/13/2021 10:00:00.000",
                          "05/03/2021 24:00:00.000", "05/03/0000 10:00:00.000", "05/03/2021 14:07:09.250 ", "",
                          "٠٥/03/2021 14:07:09.250"}) {
    EXPECT_FALSE(TarvikUtils::ConvertToDateTime(bad).has_value()) << bad;
  }
  EXPECT_TRUE(TarvikUtils::ConvertToDateTime("29/02/2024 23:59:59.999").has_value());
}

TEST(TarvikUtilsTest, TicksCountFromYearOne) {
  EXPECT_EQ((DateTime{1, 1, 1}).Ticks(), 0);
  EXPECT_EQ((DateTime{1970, 1, 1}).Ticks(), engine::LocalClock::kUnixEpochTicks);
  // 2021-03-05 14:07:09.250, as .NET counts it.
  EXPECT_EQ((DateTime{2021, 3, 5, 14, 7, 9, 250}).Ticks(), 637'505'500'292'500'000);
  // The samples run from the first instant to the last millisecond of year 9999. All are whole
  // milliseconds, 10,000 ticks each, the finest part these DateTime values give.
  for (int64_t ticks : {int64_t{0}, int64_t{637'505'500'292'500'000}, int64_t{3'155'378'975'999'990'000}}) {
    EXPECT_EQ(DateTime::FromTicks(ticks).Ticks(), ticks);
  }
}

TEST(TarvikUtilsTest, TicksTextParsesOnlyPlainDecimalInRange) {
  EXPECT_EQ(TarvikUtils::ParseTicks("637505500292500000"), 637'505'500'292'500'000);
  EXPECT_EQ(TarvikUtils::ParseTicks("0"), 0);
  EXPECT_EQ(TarvikUtils::ParseTicks("9223372036854775807"), INT64_MAX);
  // One above the largest 64-bit value is refused, not wrapped or clamped. Signs, spaces and
  // exponents are refused as well.
  for (const char* bad : {"", "-5", "+5", " 5", "5 ", "12a", "1e9", "9223372036854775808", "99999999999999999999"}) {
    EXPECT_FALSE(TarvikUtils::ParseTicks(bad).has_value()) << bad;
  }
  EXPECT_EQ(TarvikUtils::TicksToText(637'505'500'292'500'000), "637505500292500000");
}

TEST(TarvikUtilsTest, NowIsLocalWallClockTicks) {
  // The real clock: close to the system time shifted by the zone, whatever the zone is.
  int64_t now = TarvikUtils::NowTicks();
  int64_t utc = engine::LocalClock::kUnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * 10'000'000;
  // Local time may differ from UTC by up to 14 hours, so a limit of 15 holds in every zone and
  // still catches a wrong epoch or unit.
  EXPECT_LT(std::llabs(now - utc), int64_t{15} * 3600 * 10'000'000);
  engine::LocalClock::SetOverride(42);
  EXPECT_EQ(TarvikUtils::NowTicks(), 42);
  engine::LocalClock::SetOverride(std::nullopt);
}

TEST(TarvikUtilsTest, SaturatingArithmeticStopsAtTheLimits) {
  EXPECT_EQ(TarvikUtils::SaturatingAdd(INT_MAX - 1, 5), INT_MAX);
  EXPECT_EQ(TarvikUtils::SaturatingAdd(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(TarvikUtils::SaturatingAdd(2, 3), 5);
  // The true product is 2,800,000,000, above the 32-bit limit of 2,147,483,647, so the result
  // stops there and does not turn negative.
  EXPECT_EQ(TarvikUtils::SaturatingMultiply(20'000'000, 140), INT_MAX);
  EXPECT_EQ(TarvikUtils::SaturatingMultiply(3, 140), 420);
}

TEST(TarvikUtilsTest, EscapeReplacementDoublesDollars) {
  // In a regex replacement "$1" would insert a captured group; doubling the dollar makes it
  // literal.
  EXPECT_EQ(EscapeReplacement("Ace$1"), "Ace$$1");
  EXPECT_EQ(EscapeReplacement("$$"), "$$$$");
  EXPECT_EQ(EscapeReplacement("plain"), "plain");
}

}  // namespace
}  // namespace tarvik
