/*
 * Holds the goals, the played mark and the unpaid ids in memory and converts them to and from
 * JSON. Reading is lenient: a part of the wrong shape is skipped and turns the result into
 * Partial, while text that is no JSON object is refused. FromJSON gathers everything in locals and
 * assigns the fields last, so refused text leaves the record as it was. The other methods change
 * memory only; storing the text is the caller's part.
 */
#include "persistence/TarvikSaveData.h"

#include <algorithm>

#include "engine/Log.h"
#include "persistence/GoalSaveDataConverter.h"
#include "persistence/SaveJson.h"

namespace tarvik {

// The returned pointer shares the entry with the list, so changes made through it are part of the
// next ToJSON.
std::shared_ptr<GoalSaveData> TarvikSaveData::GetGoal(int id) const {
  if (!goals) return nullptr;
  for (const auto& goal : *goals) {
    if (goal && goal->GetId() == id) return goal;
  }
  return nullptr;
}

void TarvikSaveData::SaveGoal(std::shared_ptr<GoalSaveData> goal) {
  if (!goal) return;
  if (!goals) {
    goals = GoalList{std::move(goal)};
    return;
  }
  int id = goal->GetId();
  // Only the first match is erased, the one GetGoal would return. Saving id 2 into 1, 2, 3 gives
  // 1, 3, 2.
  auto same = std::find_if(goals->begin(), goals->end(), [id](const auto& g) { return g && g->GetId() == id; });
  if (same != goals->end()) goals->erase(same);
  goals->push_back(std::move(goal));
}

void TarvikSaveData::AddUnpaidGoal(int id) {
  if (std::find(unpaidGoals.begin(), unpaidGoals.end(), id) == unpaidGoals.end()) unpaidGoals.push_back(id);
}

void TarvikSaveData::RemoveUnpaidGoal(int id) { std::erase(unpaidGoals, id); }

std::string TarvikSaveData::ToJSON() const {
  SaveJson record = SaveJson::object();
  if (goals) {
    SaveJson list = SaveJson::array();
    for (const auto& goal : *goals) {
      if (goal) list.push_back(goal->ToJson());
    }
    record["goals"] = std::move(list);
  } else {
    // Null reads back as no list, whereas an empty array reads back as an empty one.
    record["goals"] = nullptr;
  }
  record["alreadyPlayed"] = alreadyPlayed;
  if (!unpaidGoals.empty()) {
    SaveJson unpaid = SaveJson::array();
    for (int id : unpaidGoals) unpaid.push_back(id);
    record["unpaidGoals"] = std::move(unpaid);
  }
  return DumpSaveJson(record);
}

SaveReadResult TarvikSaveData::FromJSON(const std::string& json) {
  bool skippedDeep = false;
  auto parsed = ParseSaveJson(json, &skippedDeep);
  if (!parsed || !parsed->is_object()) return SaveReadResult::Unreadable;
  const SaveJson& record = *parsed;

  // Values nested too deep were left out; what the game reads is still there.
  bool partial = skippedDeep;
  // An absent member gives false, replacing the earlier value, and does not count as Partial.
  bool played = false;
  if (auto member = record.find("alreadyPlayed"); member != record.end()) {
    if (member->is_boolean()) {
      played = member->get<bool>();
    } else {
      partial = true;
    }
  }

  std::optional<GoalList> list;
  if (auto member = record.find("goals"); member != record.end() && !member->is_null()) {
    if (member->is_array()) {
      GoalSaveDataConverter converter;
      // Created before the loop, so an array with no readable element still gives an empty list,
      // not none.
      list.emplace();
      for (const SaveJson& element : *member) {
        // Elements that cannot be read are left out; the rest load normally.
        if (auto entry = converter.ReadJson(element)) {
          list->push_back(std::move(entry));
        } else {
          partial = true;
        }
      }
    } else {
      partial = true;
    }
  }

  std::vector<int> unpaid;
  if (auto member = record.find("unpaidGoals"); member != record.end()) {
    if (member->is_array()) {
      for (const SaveJson& element : *member) {
        auto id = AsInt32(element);
        // A repeated id is dropped silently: [4, 4, "x"] gives just 4, and Partial only because of
        // "x".
        if (id && std::find(unpaid.begin(), unpaid.end(), *id) == unpaid.end()) {
          unpaid.push_back(*id);
        } else if (!id) {
          partial = true;
        }
      }
    } else {
      partial = true;
    }
  }

  goals = std::move(list);
  alreadyPlayed = played;
  unpaidGoals = std::move(unpaid);
  return partial ? SaveReadResult::Partial : SaveReadResult::Complete;
}

}  // namespace tarvik
