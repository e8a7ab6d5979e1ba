/*
 * Tests the campaign data from two sides: the shipped campaign has to load and keep its design
 * rules, and faulty documents written here have to be refused with a message that leads to the
 * mistake. The first test goes through Load and the second feeds text to Parse; both collect
 * problems as strings. The faulty documents share one valid preamble, so the expected line numbers
 * can be found by counting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "modes/campaign/CampaignSceneData.h"
#include "support/TestWorld.h"

namespace tarvik::test {
namespace {

class CampaignSceneDataTest : public TestWorld {};

TEST_F(CampaignSceneDataTest, ShippedCampaignHasThreeWorldsOfRisingDifficulty) {
  CampaignSceneData d;
  std::vector<std::string> errors;
  // The streamed message is evaluated only when the assertion fails, so errors.front() is not read
  // after a good load.
  ASSERT_TRUE(CampaignSceneData::Load(d, errors)) << errors.front();
  ASSERT_GE(d.worlds.size(), 3u);
  bool madness = false;
  for (const WorldSceneData& w : d.worlds) {
    // An ASSERT rather than an EXPECT, because missions.back() below needs a non-empty list.
    ASSERT_GE(w.missions.size(), 8u) << w.id;
    // Compares neighbours within one world only, and equal difficulties pass. With i = 4, a
    // failure in world 2 is labelled 2-5, the later mission of the pair.
    for (size_t i = 1; i < w.missions.size(); ++i) {
      EXPECT_LE(static_cast<int>(w.missions[i - 1].difficulty), static_cast<int>(w.missions[i].difficulty)) << w.id << "-" << i + 1;
    }
    // One world ending in MADNESS is enough; the others may stop lower.
    madness = madness || w.missions.back().difficulty == MissionDifficultyLevel::MADNESS;
  }
  EXPECT_EQ(d.worlds.front().missions.front().difficulty, MissionDifficultyLevel::BEGINNER);
  EXPECT_TRUE(madness);
}

TEST_F(CampaignSceneDataTest, ProblemsNameTheFileTheLineAndTheField) {
  const std::string look =
      R"("look": { "gate": { "defaultSprite": "d", "completedSprite": "c", "width": 6, "depth": 1 },
  "collectable": { "sprite": "c", "radius": 1 },
  "goal": { "sprite": "g", "radius": 1, "arrowSprite": "a", "arrowOffset": 2, "arrowDistance": 1, "arrowDuration": 0.5 },
  "hazards": { "cannonSprite": "c", "cannonBallSprite": "b", "cannonMuzzle": 0.5, "tileSprite": "t", "launcherSprite": "l" } },
)";
  // The worlds start on line 6.
  auto file = [&](const std::string& worlds) { return "{\n" + look + R"("worlds": [)" + worlds + "]\n}"; };
  const std::string goodMission = R"({ "timeLimit": 20, "difficulty": "EASY", "objectives": [ { "kind": "FINAL_GOAL", "position": [0, 9] } ] })";
  const struct {
    std::string worlds;
    std::string message;
  } cases[] = {
      {R"({ "id": 1, "name": "w", "icon": "i", "titleColor": "#FFFFFF", "titleShadowColor": "#000000", "missions": [
{ "timeLimit": 20, "difficulty": "EASY",
  "objectives": [ { "kind": "FINAL_GOAL", "position": [0, 9] }, { "kind": "CHECKPOINT", "position": [0, 20] } ] } ] })",
       "campaign.json:8: worlds[0].missions[0].objectives[0].kind: only the last objective may be FINAL_GOAL"},
      {R"({ "id": 1, "name": "w", "icon": "i", "titleColor": "#FFFFFF", "titleShadowColor": "#000000", "missions": [
{ "timeLimit": 2, "difficulty": "EASY", "objectives": [ { "kind": "FINAL_GOAL", "position": [0, 9] } ] } ] })",
       "campaign.json:7: worlds[0].missions[0].timeLimit:"},
      {R"({ "id": 1, "name": "w", "icon": "i", "titleColor": "#FFFFFF", "titleShadowColor": "#000000", "missions": [
{ "timeLimit": 20,
  "difficulty": "HARDEST", "objectives": [ { "kind": "FINAL_GOAL", "position": [0, 9] } ] } ] })",
       "campaign.json:8: worlds[0].missions[0].difficulty: unknown difficulty \"HARDEST\""},
      {R"({ "id": 2, "name": "w", "icon": "i", "titleColor": "#FFFFFF", "titleShadowColor": "#000000", "missions": [)" + goodMission +
           R"(] },
{ "id": 2, "name": "v", "icon": "i", "titleColor": "#FFFFFF", "titleShadowColor": "#000000", "missions": [)" + goodMission + "] }",
       "campaign.json:7: worlds[1].id: another world has the id 2"},
      {R"({ "id": 1, "icon": "i", "titleColor": "#FFFFFF", "titleShadowColor": "#000000", "missions": [)" + goodMission + "] }",
       "campaign.json:6: worlds[0].name: missing"},
  };
  for (const auto& c : cases) {
    CampaignSceneData d;
    std::vector<std::string> errors;
    EXPECT_FALSE(CampaignSceneData::Parse(file(c.worlds), d, errors)) << c.message;
    // A match at position 0 is a prefix match, so a case may leave the end of the wording open, as
    // the timeLimit one does, and further errors do no harm.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(c.message, 0) == 0; }))
        << "wanted: " << c.message << "\ngot: " << (errors.empty() ? std::string("nothing") : errors.front());
    // A refused document must not leave half-read worlds behind.
    EXPECT_TRUE(d.worlds.empty());
  }
}

}  // namespace
}  // namespace tarvik::test
