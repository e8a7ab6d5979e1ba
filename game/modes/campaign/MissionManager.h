#pragma once
// The missions of one world, in order, and the one selected to be played. The first mission is
// selected from the start, so play never finds the campaign without a mission.
#include <vector>

#include "engine/Behaviour.h"
#include "modes/campaign/MissionData.h"

namespace tarvik {

class Mission;
class World;

class MissionManager : public engine::Behaviour {
 public:
  // Set in the scene.
  std::vector<Mission*> missions;

  void Init(World* world);
  Mission* GetCurrentMission() const { return currentMission; }
  const std::vector<Mission*>& GetMissions() const { return missions; }
  std::vector<MissionData> GetMissionsData(int worldId) const;
  void SelectMissionByMissionNumber(int missionNumber);

 private:
  Mission* currentMission = nullptr;
};

}  // namespace tarvik
