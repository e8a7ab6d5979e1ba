#pragma once
// The goal table, in the order goals are offered, read from assets/scene/goals.json so a designer
// can read and change it. Each row names a goal kind, its target, whether progress carries over
// between runs, and its reward in coins. Every problem names the file, the row's line and the
// field; a table with any problem is refused whole.
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

class Goal;

struct GoalRow {
  int id = 0;
  std::string kind;  // the goal class: "CollectTokenGoal", "FlyAwayGoal", ...
  int target = 0;    // events, or distance for FlyAwayGoal
  bool persistent = false;
  int reward = 0;  // coins
  int line = 0;    // where the row starts in the file
};

class GoalTableData {
 public:
  static constexpr const char* FILE_NAME = "goals.json";
  static constexpr int MAX_AMOUNT = 10000000;

  static bool Load(std::vector<GoalRow>& out, std::vector<std::string>& errors);
  static bool Parse(const std::string& json, std::vector<GoalRow>& out, std::vector<std::string>& errors);
  // The kinds a row may name.
  static const std::vector<std::string>& Kinds();
  // A new goal of the row's kind (not yet loaded from the save record).
  static std::unique_ptr<Goal> MakeGoal(const GoalRow& row);
};

}  // namespace tarvik
