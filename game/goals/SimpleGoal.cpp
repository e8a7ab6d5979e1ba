/*
 * Text and save support for a goal with a single counter. The name and description get the target
 * amount as an extra parameter, and the counter goes out through GetSaveData and comes back
 * through OnLoad.
 */
#include "goals/SimpleGoal.h"

#include "engine/text/NumberFormat.h"
#include "persistence/SimpleGoalSaveData.h"

namespace tarvik {

std::vector<std::string> SimpleGoal::WithTotal(const std::vector<std::string>& parameters) const {
  std::vector<std::string> all = parameters;
  // Goes last, so the caller's parameters keep their positions: {"a"} with a target of 5 becomes
  // {"a", "5"}.
  all.push_back(engine::NumberFormat::Integer(totalAmount));
  return all;
}

std::string SimpleGoal::GetLocalizedName(const std::string& key, const std::vector<std::string>& parameters) {
  return Goal::GetLocalizedName(key, WithTotal(parameters));
}

std::string SimpleGoal::GetLocalizedDescription(const std::string& key, const std::vector<std::string>& parameters) {
  return Goal::GetLocalizedDescription(key, WithTotal(parameters));
}

std::shared_ptr<GoalSaveData> SimpleGoal::GetSaveData() const {
  return std::make_shared<SimpleGoalSaveData>(id, type, currentAmount);
}

void SimpleGoal::OnLoad(const GoalSaveData& entry) {
  // An entry of another kind under this id is not this goal's progress.
  if (const auto* simple = dynamic_cast<const SimpleGoalSaveData*>(&entry)) currentAmount = simple->GetAmount();
}

}  // namespace tarvik
