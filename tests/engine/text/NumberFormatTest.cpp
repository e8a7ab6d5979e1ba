/*
 * Checks the text NumberFormat produces for integers, decimals, signed values and ordinals against
 * fixed strings. The chosen locale is shared static state: SetLocale changes what later formatting
 * calls return. The decimals test and the English ordinals do not set a locale first, so they need
 * "en" to be current when they start.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

struct Case {
  const char* locale;
  int64_t integer;
  std::string integerText;
  double decimal;
  std::string decimalText;
  int64_t signedValue;
  std::string signedText;
};

// One row per writing system the game ships: grouping, decimal mark, digits and the sign.
TEST(NumberFormatTest, WritesNumbersAsTheLanguageDoes) {
  // The Thai row passes a float: 812.57f widened to double differs from 812.57 by less than
  // 0.0001, so it must still come out as 812.57. The Arabic sign text starts with the invisible
  // mark U+061C, ahead of the plus.
  const Case cases[] = {
      {"en", 12345, "12,345", 812.57, "812.57", 150, "+150"},
      {"de", 12345, "12.345", 812.57, "812,57", -3, "-3"},
      {"fr", 12345, "12\u202f345", 812.5, "812,5", 150, "+150"},
      {"ar", 12345, "\u0661\u0662\u066c\u0663\u0664\u0665", 3000, "\u0663\u066c\u0660\u0660\u0660", 150,
       "\u061c+\u0661\u0665\u0660"},
      {"ja", 3000, "3,000", 0.5, "0.5", 0, "+0"},
      {"th", 1000000, "1,000,000", 812.57f, "812.57", 10, "+10"},
      {"pt_BR", 2500, "2.500", 0.25, "0,25", 5, "+5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(NumberFormat::SetLocale(c.locale));
    EXPECT_EQ(NumberFormat::Integer(c.integer), c.integerText);
    EXPECT_EQ(NumberFormat::Decimal(c.decimal), c.decimalText);
    EXPECT_EQ(NumberFormat::Signed(c.signedValue), c.signedText);
  }
}

TEST(NumberFormatTest, DecimalsRoundHalvesToEvenAndDropTrailingZeros) {
  EXPECT_EQ(NumberFormat::GetLocale(), "en");  // neutral until the game sets its language
  // 0.125 and 0.375 are exact in binary, so both are true ties at two decimals: 0.125 goes down to
  // the even 0.12 and 0.375 up to the even 0.38.
  EXPECT_EQ(NumberFormat::Decimal(0.125), "0.12");
  EXPECT_EQ(NumberFormat::Decimal(0.375), "0.38");
  EXPECT_EQ(NumberFormat::Decimal(300.0), "300");
  EXPECT_EQ(NumberFormat::Decimal(2.5, 0), "2");
  EXPECT_EQ(NumberFormat::Decimal(1234.5678, 1), "1,234.6");
  EXPECT_EQ(NumberFormat::Decimal(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(NumberFormatTest, BadLocaleKeepsTheCurrentOneAndIsolationWrapsTheNumber) {
  ASSERT_TRUE(NumberFormat::SetLocale("de-DE"));
  // A rejected name must leave de_DE in force, which the dot in 1.000 confirms.
  EXPECT_FALSE(NumberFormat::SetLocale(""));
  EXPECT_EQ(NumberFormat::GetLocale(), "de_DE");
  EXPECT_EQ(NumberFormat::Integer(1000), "1.000");
  EXPECT_EQ(NumberFormat::IsolatedSigned(7), "\u2068+7\u2069");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Ranking positions: English's st/nd/rd/th with the teens, and the other languages' own forms.
TEST(NumberFormatTest, OrdinalsFollowTheLanguage) {
  const std::vector<std::pair<int64_t, std::string>> english = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},    {4, "4th"},    {11, "11th"},  {12, "12th"},
      {13, "13th"}, {21, "21st"}, {22, "22nd"},  {101, "101st"}, {111, "111th"}, {1234, "1,234th"}};
  // 111 ends in 11 and takes th, while 101 ends in 01 and takes st.
  for (const auto& [n, text] : english) EXPECT_EQ(NumberFormat::Ordinal(n), text) << n;
  const std::vector<std::pair<const char*, std::string>> others = {
      {"de", "21."}, {"ja", "第21"}, {"th", "ที่\u00a021"}, {"ar", "\u0662\u0661."}, {"fr", "21e"}};
  for (const auto& [locale, text] : others) {
    ASSERT_TRUE(NumberFormat::SetLocale(locale));
    EXPECT_EQ(NumberFormat::Ordinal(21), text) << locale;
  }
}

}  // namespace
}  // namespace engine
