// campaign.json (worlds, missions, objectives and their hazards) from arbitrary bytes: refused with
// messages that name the file, leaving the caller's values as they were, or accepted with a
// campaign the game can build and play, never a crash.
#include <set>

#include "fuzz/SceneFileFuzz.h"
#include "modes/campaign/CampaignSceneData.h"

namespace {

using namespace tarvik;
using tarvik::fuzz::Require;
using tarvik::fuzz::Within;

void FuzzCampaign(const std::string& text) {
  CampaignSceneData d;
  d.worlds.resize(1);
  d.worlds[0].id = -5;  // a refused file must leave what the caller had
  std::vector<std::string> errors;
  if (!CampaignSceneData::Parse(text, d, errors)) {
    Require(!errors.empty());
    for (const std::string& e : errors) Require(e.rfind("campaign.json:", 0) == 0);
    Require(d.worlds.size() == 1 && d.worlds[0].id == -5);
    return;
  }
  Require(errors.empty());
  Require(!d.worlds.empty() && d.worlds.size() <= static_cast<size_t>(CampaignSceneData::MAX_WORLDS));
  Require(d.look.gateWidth >= 1.0f && d.look.gateDepth > 0.0f && d.look.goalRadius > 0.0f && d.look.collectableRadius > 0.0f);
  std::set<int> ids;
  for (const WorldSceneData& w : d.worlds) {
    Require(ids.insert(w.id).second && !w.name.empty());
    Require(!w.missions.empty() && w.missions.size() <= static_cast<size_t>(CampaignSceneData::MAX_MISSIONS));
    for (const MissionSceneData& m : w.missions) {
      Require(m.timeLimit >= 5.0f && m.timeLimit <= 600.0f);
      Require(!m.objectives.empty() && m.objectives.back().kind == ObjectiveKind::FINAL_GOAL);
      for (size_t i = 0; i + 1 < m.objectives.size(); ++i) Require(m.objectives[i].kind != ObjectiveKind::FINAL_GOAL);
      for (const MissionReward& r : m.rewards) Require(r.amount >= 0);
      for (const ObjectiveSceneData& o : m.objectives) {
        Require(Within(o.position, CampaignSceneData::MAX_DISTANCE) && Within(o.rotation, 360.0f));
        for (const CannonSceneData& c : o.cannons) Require(Within(c.position, CampaignSceneData::MAX_DISTANCE));
        for (const TileSceneData& t : o.tiles) Require(t.size.x >= 0.2f && t.size.y >= 0.2f && Within(t.size, 50.0f));
        for (const LauncherSceneData& l : o.launchers) Require(!l.hasTrigger || l.triggerRadius >= 0.5f);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzCampaign(tarvik::fuzz::Bytes(data, size));
  return 0;
}
