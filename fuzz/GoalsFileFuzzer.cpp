// goals.json (the goal table) from arbitrary bytes: refused with messages that name the file, or
// accepted as a table the goal manager can build and play: unique ids, known kinds, targets and
// rewards in range, and a goal for every row.
#include <set>

#include "fuzz/SceneFileFuzz.h"
#include "goals/Goal.h"
#include "goals/GoalTableData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarvik;
  using namespace tarvik::fuzz;
  std::vector<GoalRow> rows;
  std::vector<std::string> errors;
  if (!GoalTableData::Parse(Bytes(data, size), rows, errors)) {
    Require(!errors.empty());
    for (const std::string& e : errors) Require(e.rfind("goals.json:", 0) == 0);
    Require(rows.empty());
    return 0;
  }
  Require(errors.empty() && !rows.empty());
  std::set<int> ids;
  for (const GoalRow& r : rows) {
    Require(ids.insert(r.id).second && r.id > 0);
    Require(r.target >= 1 && r.target <= GoalTableData::MAX_AMOUNT);
    Require(r.reward >= 1 && r.reward <= GoalTableData::MAX_AMOUNT);
    Require(r.line >= 1);
    auto goal = GoalTableData::MakeGoal(r);
    Require(goal != nullptr && goal->GetId() == r.id && goal->GetTotalAmount() >= 1.0f);
  }
  return 0;
}
