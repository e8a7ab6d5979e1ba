#pragma once
// The game's save record: the goals' progress and whether a run was ever finished.
#include <memory>
#include <optional>
#include <vector>

#include "persistence/GoalSaveData.h"
#include "persistence/SaveData.h"

namespace tarvik {

class TarvikSaveData : public SaveData {
 public:
  using GoalList = std::vector<std::shared_ptr<GoalSaveData>>;

  // The first entry with that id, or none (also none while the record has no goal list).
  std::shared_ptr<GoalSaveData> GetGoal(int id) const;
  // Replaces the entry with the same id; the given one goes to the end of the list.
  void SaveGoal(std::shared_ptr<GoalSaveData> goal);

  // Completed goals whose reward is not paid yet, in completion order. Kept in the record so that
  // a payment and its mark reach the store together and a killed game pays at its next start.
  const std::vector<int>& GetUnpaidGoals() const { return unpaidGoals; }
  void AddUnpaidGoal(int id);
  void RemoveUnpaidGoal(int id);

  bool HasAlreadyPlayed() const { return alreadyPlayed; }
  void SetAlreadyPlayed(bool played) { alreadyPlayed = played; }

  // None until the first goal is saved (a new record has no list, not an empty one).
  const std::optional<GoalList>& GetGoals() const { return goals; }

  // {"goals":[...] or null,"alreadyPlayed":true|false}, compact, with "unpaidGoals":[ids] after
  // them while some reward is unpaid.
  std::string ToJSON() const override;
  SaveReadResult FromJSON(const std::string& json) override;
  using SaveData::FromJSON;

 private:
  std::optional<GoalList> goals;
  bool alreadyPlayed = false;
  std::vector<int> unpaidGoals;
};

}  // namespace tarvik
