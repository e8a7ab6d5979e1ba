/*
 * Turns the goal JSON into rows, and rows into goal objects. Load() fetches the text, Parse()
 * wraps it in a DataFile, and Read() checks it row by row, gathering problems in that file object
 * instead of stopping at the first. The caller's rows are replaced only when no problem was
 * recorded. A new kind has to be added both to Kinds(), which the checks use, and to MakeGoal(),
 * which builds the object.
 */
#include "goals/GoalTableData.h"

#include <algorithm>
#include <set>

#include "engine/DataFile.h"
#include "engine/Resources.h"
#include "goals/CollectTokenGoal.h"
#include "goals/ContinuePlayingGoal.h"
#include "goals/DeactivateMissileGoal.h"
#include "goals/ExplodeMissileGoal.h"
#include "goals/FlyAwayGoal.h"
#include "goals/PlayGameGoal.h"
#include "goals/PowerUpCollectedGoal.h"
#include "goals/PowerUpUsedGoal.h"
#include "goals/ShieldDestroyedGoal.h"
#include "goals/ShieldUsedGoal.h"
#include "goals/TakeControlGoal.h"

namespace tarvik {
namespace {

bool Read(engine::DataFile& file, std::vector<GoalRow>& out, std::vector<std::string>& errors) {
  std::vector<GoalRow> rows;
  if (file.ok()) {
    // "goals.json:12: goals[3].target: ...": a designer goes straight to the row.
    file.ReportLines();
    engine::DataReader root = file.Root();
    const size_t n = root.ArraySize("goals");
    // An empty table gets its own error, but only if nothing has been reported for the file so
    // far.
    if (n == 0 && file.ok()) root.Error("goals", "needs at least one goal");
    std::set<int> ids;
    const auto& kinds = GoalTableData::Kinds();
    for (size_t i = 0; i < n; ++i) {
      engine::DataReader g = root.At("goals", i);
      GoalRow row;
      row.line = file.LineOf(g.path());
      row.id = g.Int("id", 1, 1000000);
      // Only ids above zero enter the set, so rows left without a usable id are not also reported
      // as duplicates of each other. Two rows with id 7 give one error, on the second.
      if (row.id > 0 && !ids.insert(row.id).second) g.Error("id", "id " + std::to_string(row.id) + " used twice");
      row.kind = g.String("kind");
      const bool knownKind = std::find(kinds.begin(), kinds.end(), row.kind) != kinds.end();
      if (g.Has("kind") && !row.kind.empty() && !knownKind) g.Error("kind", "\"" + row.kind + "\" is not a goal kind");
      row.target = g.Int("target", 1, GoalTableData::MAX_AMOUNT);
      row.persistent = g.Bool("persistent");
      row.reward = g.Int("reward", 1, GoalTableData::MAX_AMOUNT);
      // Kinds whose rules fix a value: the row must say the same, or the table misleads.
      if (row.kind == "TakeControlGoal") {
        // MakeGoal() passes neither target nor persistent to this kind, so another value in the
        // row would have no effect in play. The expected target is twice the per-side amount, 2 *
        // 5 = 10.
        if (g.Has("target") && row.target != 2 * TakeControlGoal::TurnAsideTotalAmount) {
          g.Error("target", "a TakeControlGoal always counts 10 turns (5 each side)");
        }
        if (row.persistent) g.Error("persistent", "a TakeControlGoal is never persistent");
      }
      // MakeGoal() passes no persistent flag to this kind either. The Has() test limits the
      // message to rows that write false themselves, not those that omit the field.
      if (row.kind == "PlayGameGoal" && g.Has("persistent") && !row.persistent) {
        g.Error("persistent", "a PlayGameGoal is always persistent");
      }
      rows.push_back(std::move(row));
    }
  }
  if (!file.ok()) {
    // Appended, so errors already in the caller's list are kept.
    errors.insert(errors.end(), file.errors().begin(), file.errors().end());
    return false;
  }
  out = std::move(rows);
  return true;
}

}  // namespace

// Names are matched by exact text, and their order here carries no meaning: goals are offered in
// the order of the table's rows.
const std::vector<std::string>& GoalTableData::Kinds() {
  static const std::vector<std::string> kinds{
      "TakeControlGoal",    "CollectTokenGoal",     "FlyAwayGoal",     "PlayGameGoal",
      "ContinuePlayingGoal", "ExplodeMissileGoal",  "DeactivateMissileGoal", "PowerUpCollectedGoal",
      "PowerUpUsedGoal",    "ShieldDestroyedGoal",  "ShieldUsedGoal"};
  return kinds;
}

bool GoalTableData::Load(std::vector<GoalRow>& out, std::vector<std::string>& errors) {
  auto text = engine::Resources::LoadText(std::string("scene/") + FILE_NAME);
  if (!text) {
    errors.push_back(std::string(FILE_NAME) + ": file not found under assets/scene/");
    return false;
  }
  return Parse(*text, out, errors);
}

// The text is labelled FILE_NAME wherever it came from, so tests that pass their own JSON go
// through the same checks as the shipped file.
bool GoalTableData::Parse(const std::string& json, std::vector<GoalRow>& out, std::vector<std::string>& errors) {
  engine::DataFile file = engine::DataFile::FromText(FILE_NAME, json);
  return Read(file, out, errors);
}

std::unique_ptr<Goal> GoalTableData::MakeGoal(const GoalRow& r) {
  // Called only in the branch that matches, so one reward is made per goal and its ownership
  // passes to that goal.
  auto coins = [&] { return std::make_unique<SoftCurrencyGoalReward>(r.reward); };
  if (r.kind == "TakeControlGoal") return std::make_unique<TakeControlGoal>(r.id, coins());
  if (r.kind == "CollectTokenGoal") return std::make_unique<CollectTokenGoal>(r.id, r.target, r.persistent, coins());
  if (r.kind == "FlyAwayGoal") return std::make_unique<FlyAwayGoal>(r.id, r.target, r.persistent, coins());
  if (r.kind == "PlayGameGoal") return std::make_unique<PlayGameGoal>(r.id, r.target, coins());
  if (r.kind == "ContinuePlayingGoal") return std::make_unique<ContinuePlayingGoal>(r.id, r.target, r.persistent, coins());
  if (r.kind == "ExplodeMissileGoal") return std::make_unique<ExplodeMissileGoal>(r.id, r.target, r.persistent, coins());
  if (r.kind == "DeactivateMissileGoal") {
    return std::make_unique<DeactivateMissileGoal>(r.id, r.target, r.persistent, coins());
  }
  if (r.kind == "PowerUpCollectedGoal") {
    return std::make_unique<PowerUpCollectedGoal>(r.id, r.target, r.persistent, coins());
  }
  if (r.kind == "PowerUpUsedGoal") return std::make_unique<PowerUpUsedGoal>(r.id, r.target, r.persistent, coins());
  if (r.kind == "ShieldDestroyedGoal") {
    return std::make_unique<ShieldDestroyedGoal>(r.id, r.target, r.persistent, coins());
  }
  if (r.kind == "ShieldUsedGoal") return std::make_unique<ShieldUsedGoal>(r.id, r.target, r.persistent, coins());
  // A row filled in by hand, not through Parse(), can still carry an unlisted kind; GoalManager's
  // constructor leaves out rows that give null.
  return nullptr;
}

}  // namespace tarvik
