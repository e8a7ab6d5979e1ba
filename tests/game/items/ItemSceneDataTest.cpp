/*
 * Parses the shipped item scene file as it is, and then copies of it with one value spoilt, to
 * check both what is accepted and how a refusal is reported. The shipped text is the base for
 * every spoilt field, so the search strings below must match its exact spelling and spacing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "items/ItemSceneData.h"

namespace tarvik {
namespace {

std::string Shipped() {
  std::ifstream in(std::string(TARVIK_ASSETS_DIR) + "/scene/items.json");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Changes the first match only. When the text is not found it fails the test and returns the input
// unchanged, so a reworded data file is reported here as well as by the parse check that follows.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ItemSceneData, TheShippedFileHasATokenEveryPowerUpKindAndBothSpawnPointSets) {
  ItemSceneData d;
  std::vector<std::string> errors;
  ASSERT_TRUE(ItemSceneData::Parse(Shipped(), d, errors)) << errors.front();
  EXPECT_GT(d.tokenScore, 0);
  EXPECT_EQ(d.powerUps.size(), 5u);
  EXPECT_FALSE(d.tokenSpawnPoints.empty());
  EXPECT_FALSE(d.powerUpSpawnPoints.empty());
}

TEST(ItemSceneData, EachProblemIsNamedWithItsFileAndFieldAndNothingIsHandedOut) {
  struct Case {
    const char* from;
    const char* to;
    const char* field;
  };
  // The rows cover an unknown, a repeated, an empty and a wrongly typed kind, then a negative
  // score, a range whose minimum 0.6 exceeds its maximum 0.35, a colour that is not in hex form,
  // an unknown indicator type and a zero height.
  const Case cases[] = {
      {R"("powerUpType": "GHOST")", R"("powerUpType": "CLOAK")", "powerUps[4].powerUpType"},
      {R"("powerUpType": "GHOST")", R"("powerUpType": "SHIELD")", "powerUps[4].powerUpType"},
      {R"("powerUpType": "GHOST")", R"("powerUpType": "")", "powerUps[4].powerUpType"},
      {R"("powerUpType": "GHOST")", R"("powerUpType": 4)", "powerUps[4].powerUpType"},
      {R"("score": 1)", R"("score": -3)", "token.score"},
      {R"("lifetime": [0.35, 0.6])", R"("lifetime": [0.6, 0.35])", "particles.token.lifetime"},
      {R"("color": "#FFEB04")", R"("color": "yellow")", "particles.token.color"},
      {R"("indicatorType": "POINTER")", R"("indicatorType": "ARROW")", "indicator.sprites[0].indicatorType"},
      {R"("size": [360, 64])", R"("size": [360, 0])", "floatingText.size"},
  };
  for (const Case& c : cases) {
    ItemSceneData d;
    // A marker value: if it is still 77 after the failed parse, the output was not touched, even
    // though most of the text was valid.
    d.tokenScore = 77;
    std::vector<std::string> errors;
    EXPECT_FALSE(ItemSceneData::Parse(Replace(Shipped(), c.from, c.to), d, errors)) << c.field;
    ASSERT_FALSE(errors.empty()) << c.field;
    EXPECT_NE(errors.front().find("items.json"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(c.field), std::string::npos) << errors.front();
    EXPECT_EQ(d.tokenScore, 77) << "nothing partial is handed out";
  }
  std::vector<std::string> errors;
  ItemSceneData d;
  EXPECT_FALSE(ItemSceneData::Parse("{ not json", d, errors));
  EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace tarvik
