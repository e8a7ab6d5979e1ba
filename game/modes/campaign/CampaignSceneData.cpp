/*
 * Turns the campaign's JSON into worlds, missions, objectives and hazards, checking ranges, names
 * and order on the way. Load and Parse differ only in where the text comes from; both end in Read,
 * which walks down through ReadMission and ReadObjective. The helpers do not stop at a bad value:
 * they record an error on the file and read on, so one attempt can list many problems. Read looks
 * at the collected errors at the end and hands over the result only if there are none.
 */
#include "modes/campaign/CampaignSceneData.h"

#include <set>

#include "engine/render/SpriteCatalog.h"

namespace tarvik {
namespace {

using engine::DataReader;

// An empty text gives white with no error from here; a text that is not a colour is reported under
// its key.
engine::Color ReadColor(DataReader& r, const std::string& key) {
  engine::Color c = engine::Color::White();
  const std::string text = r.String(key);
  if (!text.empty() && !engine::render::ParseHexColor(text, c)) r.Error(key, "needs \"#RRGGBB\" or \"#RRGGBBAA\"");
  return c;
}

std::string ReadName(DataReader& r, const std::string& key) {
  std::string s = r.String(key);
  const nlohmann::json* node = r.node();
  // The error is added only when the key really holds an empty string. For a missing key or a
  // value of another type this check adds no message of its own.
  if (s.empty() && node && node->is_object() && node->contains(key) && (*node)[key].is_string()) {
    r.Error(key, "must not be empty");
  }
  return s;
}

// The two numbers after each key are the accepted range, in the scene's own units; a new look
// value needs its range here.
CampaignLook ReadLook(DataReader r) {
  CampaignLook l;
  DataReader gate = r.Object("gate");
  l.gateDefaultSprite = ReadName(gate, "defaultSprite");
  l.gateCompletedSprite = ReadName(gate, "completedSprite");
  l.gateWidth = gate.Float("width", 1.0f, 30.0f);
  l.gateDepth = gate.Float("depth", 0.1f, 10.0f);
  DataReader collectable = r.Object("collectable");
  l.collectableSprite = ReadName(collectable, "sprite");
  l.collectableRadius = collectable.Float("radius", 0.1f, 10.0f);
  DataReader goal = r.Object("goal");
  l.goalSprite = ReadName(goal, "sprite");
  l.goalRadius = goal.Float("radius", 0.1f, 10.0f);
  l.goalArrowSprite = ReadName(goal, "arrowSprite");
  l.goalArrowOffset = goal.Float("arrowOffset", 0.0f, 20.0f);
  l.goalArrowDistance = goal.Float("arrowDistance", 0.0f, 10.0f);
  l.goalArrowDuration = goal.Float("arrowDuration", 0.05f, 10.0f);
  DataReader hazards = r.Object("hazards");
  l.cannonSprite = ReadName(hazards, "cannonSprite");
  l.cannonBallSprite = ReadName(hazards, "cannonBallSprite");
  l.cannonMuzzle = hazards.Float("cannonMuzzle", 0.0f, 10.0f);
  l.tileSprite = ReadName(hazards, "tileSprite");
  l.launcherSprite = ReadName(hazards, "launcherSprite");
  return l;
}

// An unknown kind leaves `out` as it was and returns false. ReadObjective ignores the result and
// reads on, since the recorded error already makes the load fail.
bool ReadKind(DataReader& r, ObjectiveKind& out) {
  const std::string kind = r.String("kind");
  if (kind == "CHECKPOINT") {
    out = ObjectiveKind::CHECKPOINT;
  } else if (kind == "COLLECTABLE") {
    out = ObjectiveKind::COLLECTABLE;
  } else if (kind == "FINAL_GOAL") {
    out = ObjectiveKind::FINAL_GOAL;
  } else {
    const nlohmann::json* node = r.node();
    if (node && node->is_object() && node->contains("kind") && (*node)["kind"].is_string()) {
      r.Error("kind", "unknown objective kind \"" + kind + "\" (CHECKPOINT, COLLECTABLE or FINAL_GOAL)");
    }
    return false;
  }
  return true;
}

// Gives the number of entries the caller may read. A list outside the limits is reported once and
// counts as 0, so none of its entries are read: nine rewards against a limit of eight give one
// error and no rewards. A key that is missing or not an array also gives 0, without a message from
// here.
size_t Count(DataReader& r, const std::string& key, size_t min, size_t max, const char* what) {
  const size_t n = r.ArraySize(key);
  const nlohmann::json* node = r.node();
  const bool present = node && node->is_object() && node->contains(key) && (*node)[key].is_array();
  if (present && (n < min || n > max)) {
    r.Error(key, "needs " + std::to_string(min) + " to " + std::to_string(max) + " " + what);
    return 0;
  }
  return present ? n : 0;
}

// Optional hazard lists: absent means none.
size_t HazardCount(DataReader& r, const std::string& key) {
  if (!r.Has(key)) return 0;
  return Count(r, key, 0, CampaignSceneData::MAX_HAZARDS, "entries");
}

ObjectiveSceneData ReadObjective(DataReader r) {
  ObjectiveSceneData o;
  ReadKind(r, o.kind);
  o.position = r.Vec2("position", CampaignSceneData::MAX_DISTANCE);
  o.rotation = r.Has("rotation") ? r.Float("rotation", -360.0f, 360.0f) : 0.0f;
  // The count is taken once, in the loop's first clause, so a list that is too long is reported
  // once and not on every pass.
  for (size_t i = 0, n = HazardCount(r, "cannons"); i < n; ++i) {
    DataReader c = r.At("cannons", i);
    CannonSceneData d;
    d.position = c.Vec2("position", CampaignSceneData::MAX_DISTANCE);
    d.rotation = c.Has("rotation") ? c.Float("rotation", -360.0f, 360.0f) : 0.0f;
    o.cannons.push_back(d);
  }
  for (size_t i = 0, n = HazardCount(r, "launchers"); i < n; ++i) {
    DataReader l = r.At("launchers", i);
    LauncherSceneData d;
    d.position = l.Vec2("position", CampaignSceneData::MAX_DISTANCE);
    // A launcher without a trigger keeps hasTrigger and the other trigger fields at their
    // defaults. With one, singleShot is true unless the file says otherwise.
    if (l.Has("trigger")) {
      DataReader t = l.Object("trigger");
      d.hasTrigger = true;
      d.triggerPosition = t.Vec2("position", CampaignSceneData::MAX_DISTANCE);
      d.triggerRadius = t.Float("radius", 0.5f, 50.0f);
      d.singleShot = t.BoolOr("singleShot", true);
    }
    o.launchers.push_back(d);
  }
  for (size_t i = 0, n = HazardCount(r, "tiles"); i < n; ++i) {
    DataReader t = r.At("tiles", i);
    TileSceneData d;
    d.position = t.Vec2("position", CampaignSceneData::MAX_DISTANCE);
    std::vector<float> size = t.Floats("size");
    // Exactly two numbers, both from 0.2 to 50: [4, 2] is taken, while [4, 0.1] and [4] are
    // reported and leave the default size.
    if (size.size() == 2 && size[0] >= 0.2f && size[0] <= 50.0f && size[1] >= 0.2f && size[1] <= 50.0f) {
      d.size = {size[0], size[1]};
    } else if (t.Has("size")) {
      t.Error("size", "needs [width, height], each from 0.2 to 50");
    }
    o.tiles.push_back(d);
  }
  return o;
}

MissionSceneData ReadMission(DataReader r) {
  MissionSceneData m;
  m.timeLimit = r.Float("timeLimit", 5.0f, 600.0f);
  const std::string difficulty = r.String("difficulty");
  bool known = false;
  // The text must equal a level's name exactly, capitals included; without a match the difficulty
  // keeps its default and `known` stays false.
  for (MissionDifficultyLevel level : kMissionDifficultyLevels) {
    if (difficulty == MissionDifficultyLevelName(level)) {
      m.difficulty = level;
      known = true;
    }
  }
  const nlohmann::json* node = r.node();
  if (!known && node && node->is_object() && node->contains("difficulty") && (*node)["difficulty"].is_string()) {
    r.Error("difficulty", "unknown difficulty \"" + difficulty + "\" (BEGINNER, EASY, MEDIUM, HARD, PROFESSIONAL, MASTER or MADNESS)");
  }
  // Rewards may be left out, and an empty list is accepted too. A reward of unknown type is still
  // added to the list, but its error stops the mission from being used.
  for (size_t i = 0, n = r.Has("rewards") ? Count(r, "rewards", 0, 8, "rewards") : 0; i < n; ++i) {
    DataReader w = r.At("rewards", i);
    MissionReward reward;
    const std::string type = w.String("type");
    if (type == "SOFT_CURRENCY") {
      reward.rewardType = MissionRewardType::SOFT_CURRENCY;
    } else if (type == "EXPERIENCE") {
      reward.rewardType = MissionRewardType::EXPERIENCE;
    } else if (w.node() && w.node()->is_object() && w.node()->contains("type") && (*w.node())["type"].is_string()) {
      w.Error("type", "unknown reward \"" + type + "\" (SOFT_CURRENCY or EXPERIENCE)");
    }
    reward.amount = w.Int("amount", 0, 100000);
    m.rewards.push_back(reward);
  }
  // Unlike rewards, at least one objective is needed, because a mission must end in a final goal.
  const size_t n = Count(r, "objectives", 1, CampaignSceneData::MAX_OBJECTIVES, "objectives");
  for (size_t i = 0; i < n; ++i) {
    m.objectives.push_back(ReadObjective(r.At("objectives", i)));
    // Reaching the final goal wins: it comes last, and only last.
    const bool last = i + 1 == n;
    // With three objectives only i = 2 is last: CHECKPOINT, COLLECTABLE, FINAL_GOAL passes, while
    // a FINAL_GOAL at i = 0 is reported on that entry.
    const bool goal = m.objectives.back().kind == ObjectiveKind::FINAL_GOAL;
    DataReader o = r.At("objectives", i);
    // The check for the key keeps an objective with no kind at all from also getting this message.
    if (last && !goal && o.Has("kind")) o.Error("kind", "the last objective must be FINAL_GOAL");
    if (!last && goal) o.Error("kind", "only the last objective may be FINAL_GOAL");
  }
  return m;
}

}  // namespace

bool CampaignSceneData::Load(CampaignSceneData& out, std::vector<std::string>& errors) {
  engine::DataFile file = engine::DataFile::Load(FILE_NAME);
  return Read(file, out, errors);
}

// Takes the text from the caller but reads it under the same file name and with the same checks as
// Load.
bool CampaignSceneData::Parse(const std::string& json, CampaignSceneData& out, std::vector<std::string>& errors) {
  engine::DataFile file = engine::DataFile::FromText(FILE_NAME, json);
  return Read(file, out, errors);
}

// `out` is written only on success, so a failed read leaves the caller's data as it was. Errors
// are appended, and those already in the list stay.
bool CampaignSceneData::Read(engine::DataFile& file, CampaignSceneData& out, std::vector<std::string>& errors) {
  if (!file.ok()) {
    errors.insert(errors.end(), file.errors().begin(), file.errors().end());
    return false;
  }
  file.ReportLines();
  DataReader root = file.Root();
  // Filled apart from `out`, because problems found in a late world must still be able to reject
  // the whole file.
  CampaignSceneData d;
  d.look = ReadLook(root.Object("look"));
  const size_t n = Count(root, "worlds", 1, MAX_WORLDS, "worlds");
  std::set<int> ids;
  for (size_t i = 0; i < n; ++i) {
    DataReader w = root.At("worlds", i);
    WorldSceneData world;
    world.id = w.Int("id", 1, 9999);
    // insert reports false for an id already seen, so ids 1, 2, 1 give an error on the third
    // world. Worlds without an id are left out of the comparison, so the value Int returns for
    // them cannot clash.
    if (w.Has("id") && !ids.insert(world.id).second) w.Error("id", "another world has the id " + std::to_string(world.id));
    world.name = ReadName(w, "name");
    world.icon = ReadName(w, "icon");
    world.titleColor = ReadColor(w, "titleColor");
    world.titleShadowColor = ReadColor(w, "titleShadowColor");
    const size_t missions = Count(w, "missions", 1, MAX_MISSIONS, "missions");
    for (size_t m = 0; m < missions; ++m) world.missions.push_back(ReadMission(w.At("missions", m)));
    d.worlds.push_back(std::move(world));
  }
  // The second check covers the content: the first one only told whether the file could be read at
  // all, and the readers have added their errors since.
  if (!file.ok()) {
    errors.insert(errors.end(), file.errors().begin(), file.errors().end());
    return false;
  }
  out = std::move(d);
  return true;
}

}  // namespace tarvik
