/*
 * Checks that the shipped scene data loads and is varied enough for the game, and that broken
 * input is refused with a message naming the file and the field. The first test goes through Load
 * and inspects the result; the second turns short texts into data files and hands them to Parse,
 * so its rows do not depend on the shipped files. In both, problems are collected in a string
 * passed by pointer.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/DataFile.h"
#include "missiles/MissileSceneData.h"

namespace tarvik {
namespace {

TEST(MissileSceneDataTest, ShippedFilesLoadAndCoverEveryWaveFlag) {
  std::string errors;
  auto data = MissileSceneData::Load(&errors);
  ASSERT_TRUE(data) << errors;

  const MissileKindData* homing = data->Kind(MissileType::TARGET_FOLLOW);
  ASSERT_NE(homing, nullptr);
  // A little faster than the aircraft's 14 units per second, so out-turning is the way out.
  EXPECT_GT(homing->movementSpeed, 14.0f);
  // The missile tests expect a homing speed of 16, so changing this value in the data breaks them
  // even inside these limits.
  EXPECT_LT(homing->movementSpeed, 18.0f);

  ASSERT_GE(data->waves.size(), 10u);
  // Each flag must be set by at least one wave. The first two stand for the two values of the same
  // field, so waves of both sorts are needed.
  bool seq = false, rnd = false, par = false, amount = false, shorten = false;
  std::set<MissileType> kinds;
  // Both start outside the allowed levels 1 to 25, so the first wave replaces them. maxLevel is
  // the highest minLevel found, not an upper limit of a wave.
  int minLevel = 99, maxLevel = 0;
  for (const auto& w : data->waves) {
    (w.chooseSpawnGroupsSequentially ? seq : rnd) = true;
    par |= w.executeInParallel;
    amount |= w.randomAmount;
    shorten |= w.decreaseAlertDurationOverTime;
    minLevel = std::min(minLevel, w.minLevel);
    maxLevel = std::max(maxLevel, w.minLevel);
    EXPECT_GT(w.successRate, 0.0f) << w.name;
    EXPECT_GE(w.spawnGroups.size(), 2u) << w.name;
    for (const auto& g : w.spawnGroups) kinds.insert(g.missileType);
  }
  EXPECT_TRUE(seq && rnd && par && amount && shorten);
  // The sets must be equal, so a wave that used TARGET_FOLLOW would fail here as well.
  EXPECT_EQ(kinds, (std::set<MissileType>{MissileType::STRAIGHT_MOVE, MissileType::LATITUDINAL_MOVE,
                                          MissileType::LONGITUDINAL_MOVEMENT}));
  EXPECT_EQ(minLevel, 4);
  EXPECT_EQ(maxLevel, 23);
}

// Each row has one fault to be reported, while the rest may be incomplete, such as an empty object
// for the other file. Indexes in the paths count from zero: the first group of the first wave is
// waves[0].spawnGroups[0].
TEST(MissileSceneDataTest, ProblemsNameFileAndField) {
  struct Case {
    const char* missiles;
    const char* waves;
    const char* expected;
  } cases[] = {
      {"{", "{}", "missiles.json: line 1, column 2: not valid JSON"},
      {R"({"alert": {"size": [1e308, -1e308]}})", "{}", "missiles.json: alert.size: each coordinate must be between -100 and 100"},
      {R"({"alert": {"size": "big"}})", "{}", "missiles.json: alert.size: expected [x, y], not a string"},
      {"{}", R"({"spawnPoints": [{"name": "far", "offset": [0, 5000]}]})", "waves.json: spawnPoints[0].offset: each coordinate must be between"},
      {"{}", R"({"spawnPoints": [], "waves": [{"name": "a", "minLevel": 4, "successRate": 10,
         "chooseSpawnGroupsSequentially": true, "executeInParallel": false, "randomAmount": false,
         "decreaseAlertDurationOverTime": false, "spawnGroups": []}]})",
       "waves.json: waves[0].spawnGroups: needs at least one spawn group"},
      {"{}", R"({"spawnPoints": [], "waves": [{"name": "a", "minLevel": "4"}]})", "waves.json: waves[0].minLevel: expected a whole number, not a string"},
      {R"({"missiles": [{"missileType": "ZIGZAG"}]})", "{}", "missiles.json: missiles[0].missileType: unknown missile kind \"ZIGZAG\""},
      {R"({"missiles": [{"missileType": "TARGET_FOLLOW", "movementSpeed": "fast"}]})", "{}",
       "missiles.json: missiles[0].movementSpeed: expected a number"},
      {R"({"missiles": []})", "{}", "missiles.json: missiles: no template for STRAIGHT_MOVE"},
      {"{}", R"({"spawnPoints": [], "waves": [{"name": "a", "minLevel": 4, "successRate": 10,
         "chooseSpawnGroupsSequentially": true, "executeInParallel": false, "randomAmount": false,
         "decreaseAlertDurationOverTime": false, "spawnGroups": [{"missileType": "STRAIGHT_MOVE", "spawnPoint": "Q"}]}]})",
       "waves.json: waves[0].spawnGroups[0].spawnPoint: no spawn point named \"Q\""},
      {"{}", R"({"spawnPoints": [], "waves": [{"name": "a", "minLevel": 40}]})", "waves.json: waves[0].minLevel: must be between 1 and 25"},
      {"{}", R"({"spawnPoints": [], "waves": [{"name": "a", "minLevel": 4}]})", "waves.json: waves[0].successRate: missing"},
  };
  for (const auto& c : cases) {
    // The name given here is the one the message must start its path with.
    auto m = engine::DataFile::FromText("missiles.json", c.missiles);
    auto w = engine::DataFile::FromText("waves.json", c.waves);
    // Declared inside the loop so that text from an earlier row cannot satisfy a later one.
    std::string errors;
    EXPECT_FALSE(MissileSceneData::Parse(m, w, &errors));
    // Searches for a part of the text, so other problems may be listed too and a row may leave out
    // the end of its message, such as the limits.
    EXPECT_NE(errors.find(c.expected), std::string::npos) << "expected: " << c.expected << "\ngot: " << errors;
  }
}

}  // namespace
}  // namespace tarvik
