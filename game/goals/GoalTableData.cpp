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

// The line each element of the root's "goals" array starts on, in order. The parser keeps no
// positions, so the text is walked once more: strings skipped, depth counted.
std::vector<int> RowLines(const std::string& text) {
  std::vector<int> lines;
  int line = 1, depth = 0;
  bool inString = false, inGoals = false, doneGoals = false, awaitingElement = false;
  std::string lastKey, current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        if (depth == 1) lastKey = current;
      } else {
        current += c;
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (awaitingElement && c != ']') lines.push_back(line);
    awaitingElement = false;
    switch (c) {
      case '"':
        inString = true;
        current.clear();
        break;
      case '[':
      case '{':
        ++depth;
        if (c == '[' && depth == 2 && lastKey == "goals" && !doneGoals) {
          inGoals = true;
          awaitingElement = true;
        }
        break;
      case ']':
      case '}':
        if (inGoals && depth == 2) {
          inGoals = false;
          doneGoals = true;
        }
        --depth;
        break;
      case ',':
        if (inGoals && depth == 2) awaitingElement = true;
        break;
      default: break;
    }
  }
  return lines;
}

// "goals.json: goals[3].target: ..." -> "goals.json: line 12: goals[3].target: ...".
void AddLines(std::vector<std::string>& errors, size_t from, const std::vector<int>& lines) {
  const std::string prefix = std::string(GoalTableData::FILE_NAME) + ": goals[";
  for (size_t e = from; e < errors.size(); ++e) {
    std::string& text = errors[e];
    if (text.rfind(prefix, 0) != 0) continue;
    size_t index = std::strtoul(text.c_str() + prefix.size(), nullptr, 10);
    if (index < lines.size()) {
      text.insert(std::string(GoalTableData::FILE_NAME).size() + 2, "line " + std::to_string(lines[index]) + ": ");
    }
  }
}

bool Read(engine::DataFile& file, const std::string& text, std::vector<GoalRow>& out, std::vector<std::string>& errors) {
  std::vector<GoalRow> rows;
  if (file.ok()) {
    engine::DataReader root = file.Root();
    const size_t n = root.ArraySize("goals");
    if (n == 0 && file.ok()) root.Error("goals", "needs at least one goal");
    std::set<int> ids;
    const auto& kinds = GoalTableData::Kinds();
    for (size_t i = 0; i < n; ++i) {
      engine::DataReader g = root.At("goals", i);
      GoalRow row;
      row.id = g.Int("id", 1, 1000000);
      if (row.id > 0 && !ids.insert(row.id).second) g.Error("id", "id " + std::to_string(row.id) + " used twice");
      row.kind = g.String("kind");
      const bool knownKind = std::find(kinds.begin(), kinds.end(), row.kind) != kinds.end();
      if (g.Has("kind") && !row.kind.empty() && !knownKind) g.Error("kind", "\"" + row.kind + "\" is not a goal kind");
      row.target = g.Int("target", 1, GoalTableData::MAX_AMOUNT);
      row.persistent = g.Bool("persistent");
      row.reward = g.Int("reward", 1, GoalTableData::MAX_AMOUNT);
      // Kinds whose rules fix a value: the row must say the same, or the table misleads.
      if (row.kind == "TakeControlGoal") {
        if (g.Has("target") && row.target != 2 * TakeControlGoal::TurnAsideTotalAmount) {
          g.Error("target", "a TakeControlGoal always counts 10 turns (5 each side)");
        }
        if (row.persistent) g.Error("persistent", "a TakeControlGoal is never persistent");
      }
      if (row.kind == "PlayGameGoal" && g.Has("persistent") && !row.persistent) {
        g.Error("persistent", "a PlayGameGoal is always persistent");
      }
      rows.push_back(std::move(row));
    }
  }
  const size_t before = errors.size();
  errors.insert(errors.end(), file.errors().begin(), file.errors().end());
  if (errors.size() > before) {
    AddLines(errors, before, RowLines(text));
    return false;
  }
  const std::vector<int> lines = RowLines(text);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].line = i < lines.size() ? lines[i] : 0;
  out = std::move(rows);
  return true;
}

}  // namespace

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

bool GoalTableData::Parse(const std::string& json, std::vector<GoalRow>& out, std::vector<std::string>& errors) {
  engine::DataFile file = engine::DataFile::FromText(FILE_NAME, json);
  return Read(file, json, out, errors);
}

std::unique_ptr<Goal> GoalTableData::MakeGoal(const GoalRow& r) {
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
  return nullptr;
}

}  // namespace tarvik
