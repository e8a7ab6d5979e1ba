// The distance goal's measuring and rounding, the table file's checks, and the analytics type.
#include <gtest/gtest.h>

#include "game/flight/FlightFixture.h"
#include "game/goals/GoalsFixture.h"
#include "goals/FlyAwayGoal.h"
#include "goals/GoalTableData.h"
#include "persistence/FlyAwayGoalSaveData.h"

namespace tarvik::test {
namespace {

// Pins the two-decimal rounding that distance goals show and store. 0.125 and 0.375 are exact in
// binary, so they are true ties: 0.125 goes down to the even 0.12 and 0.375 up to the even 0.38.
// Rounding halves up would give 0.13 for the first.
TEST(FlyAwayGoalTest, ProgressIsRoundedToHundredthsHalvesToEven) {
  const std::pair<float, float> cases[] = {{0.0f, 0.0f},     {0.125f, 0.12f}, {0.375f, 0.38f},
                                           {812.567f, 812.57f}, {299.994f, 299.99f}, {1.005f, 1.0f}};
  // Compared exactly, so the result has to be the same float as the two-decimal literal, not just
  // close to it.
  for (auto [distance, shown] : cases) EXPECT_EQ(FlyAwayGoal::RoundToHundredths(distance), shown) << distance;
}

class FlyAwayWorld : public FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    InitPlayer({0.0f, 0.0f});
  }
  void TearDown() override {
    // The goals go first, while the scene whose aircraft they measure still stands.
    GoalManager::ResetForTests();
    FlightWorld::TearDown();
  }
  static std::vector<int> Ids(GoalManager* goals) {
    std::vector<int> ids;
    for (Goal* g : goals->GetActiveGoals()) ids.push_back(g->GetId());
    return ids;
  }
  // One call is one step for the goals: the aircraft jumps in a straight line and a single update
  // measures the jump.
  void MoveTo(engine::Vector2 at, GoalManager* goals) {
    player->transform()->SetPosition(at);
    goals->OnUpdate();
  }
};

// The countdown's flight never counts, for a persistent goal in its later runs too; the run's
// distance is saved when the run ends, and read back as stored (two decimals).
TEST_F(FlyAwayWorld, CountsFromPlayOnlyAndKeepsTheRunsDistanceWhenTheRunEnds) {
  // The target of 10000 is far beyond what two short runs cover, so the goal stays unfinished and
  // its running distance can be checked.
  const std::vector<GoalRow> table = {Row(34, "FlyAwayGoal", 10000, true, 3500)};
  GoalManager* goals = GoalManager::Install(table);
  for (int run = 0; run < 2; ++run) {
    goals->Init();
    // Were these 50 units counted, each run would come to 55.125 and the total to 110.25.
    MoveTo({0.0f, 50.0f}, goals);  // the countdown
    Raise(CustomEvent::PLAY);
    MoveTo({0.0f, 50.125f}, goals);
    MoveTo({3.0f, 54.125f}, goals);  // 0.125 + 5
    goals->PrepareGoalsToClaim();
    goals->Reset();
    // The jump home is made without an update, after the goals were reset, so it adds no distance.
    player->transform()->SetPosition({});
  }
  auto entry = std::dynamic_pointer_cast<FlyAwayGoalSaveData>(SaveManger::GetSaveData<TarvikSaveData>()->GetGoal(34));
  ASSERT_NE(entry, nullptr);
  // 5.125 alone would round to 5.12, but the total of both runs already has two decimals and can
  // be compared exactly.
  EXPECT_EQ(entry->GetCurrentDistance(), 10.25f);  // 2 x 5.125, as shown
  SaveManger::Save();
  // Dropping the record held in memory makes the new manager below read what Save() wrote.
  SaveManger::Discard();
  goals = GoalManager::Install(table);
  EXPECT_EQ(goals->GetGoal(34)->GetCurrentAmount(), 10.25f);
}

TEST_F(FlyAwayWorld, ANonPersistentGoalCompletesInTheFrameItReachesItsDistance) {
  GoalManager* goals = GoalManager::Install({Row(4, "FlyAwayGoal", 300, false, 30), Row(5, "PlayGameGoal", 3, true, 15)});
  goals->Init();
  Raise(CustomEvent::PLAY);
  MoveTo({0.0f, 299.0f}, goals);
  EXPECT_EQ(goals->GetActiveGoals().at(0)->GetCurrentAmount(), 299.0f);
  // Reaching exactly 300 is enough; the distance need not be exceeded.
  MoveTo({0.0f, 300.0f}, goals);
  goals->OnUpdate();
  EXPECT_EQ(Ids(goals), std::vector<int>{5});
}

TEST(GoalTableDataTest, ProblemsNameTheFileTheRowsLineAndTheField) {
  const std::string text =
      "{\n"
      "  \"goals\": [\n"
      "    {\"id\": 1, \"kind\": \"TakeControlGoal\", \"target\": 10, \"persistent\": false, \"reward\": 5},\n"
      "    {\"id\": 1, \"kind\": \"FlyAwayGoal\", \"target\": 300, \"persistent\": false, \"reward\": 30},\n"
      "    {\"id\": 2, \"kind\": \"JumpGoal\", \"target\": \"ten\", \"persistent\": false, \"reward\": 0},\n"
      "    {\"id\": 3, \"kind\": \"PlayGameGoal\", \"target\": 3, \"persistent\": false, \"reward\": 15}\n"
      "  ]\n"
      "}\n";
  std::vector<GoalRow> rows;
  std::vector<std::string> errors;
  EXPECT_FALSE(GoalTableData::Parse(text, rows, errors));
  // goals[0] has no fault of its own, yet no row is handed out: a table is taken whole or not at
  // all.
  EXPECT_TRUE(rows.empty());
  const std::vector<std::string> expected = {
      "goals.json:4: goals[1].id: id 1 used twice",
      "goals.json:5: goals[2].kind: \"JumpGoal\" is not a goal kind",
      "goals.json:5: goals[2].target: expected a whole number, not a string",
      "goals.json:5: goals[2].reward: must be between 1 and 10000000, got 0",
      "goals.json:6: goals[3].persistent: a PlayGameGoal is always persistent",
  };
  EXPECT_EQ(errors, expected);

  errors.clear();
  EXPECT_FALSE(GoalTableData::Parse("{\"goals\": []}", rows, errors));
  EXPECT_EQ(errors, std::vector<std::string>{"goals.json:1: goals: needs at least one goal"});
  errors.clear();
  // The comma before the brace breaks the JSON itself, so there is one message with line and
  // column and no field name. Only its beginning is compared: rfind with position 0 is a
  // starts-with test.
  EXPECT_FALSE(GoalTableData::Parse("{\"goals\": [\n{\"id\": 1,}]}", rows, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("goals.json: line 2, column", 0), 0u) << errors[0];

  ASSERT_TRUE(GoalTableData::Load(rows, errors));
  EXPECT_EQ(rows.size(), 51u);
  EXPECT_EQ(rows[0].line, 4);
}

using GoalAnalyticsTest = GoalsWorld;

TEST_F(GoalAnalyticsTest, AShieldUsedGoalReportsTheShieldDestroyedType) {
  GoalManager* goals = GoalManager::Install({Row(41, "ShieldUsedGoal", 3, false, 500)});
  goals->Init();
  Raise(CustomEvent::SHIELD_DESTROYED, 3);  // not what it counts
  Raise(CustomEvent::SHIELD_POWERUP_USED, 3);
  EXPECT_EQ(analytics.completed, (std::vector<std::pair<int, GoalType>>{{41, GoalType::DestroyShield}}));
  // The number is pinned as well as the name, so reordering the enum shows up here.
  EXPECT_EQ(static_cast<int>(analytics.completed.at(0).second), 11);
}

}  // namespace
}  // namespace tarvik::test
