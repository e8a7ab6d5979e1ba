/*
 * Passes selection and listing on to the mission manager, adding the world's id as the key for
 * stored stars. Without a manager, selecting does nothing and the getters give null or an empty
 * list.
 */
#include "modes/campaign/World.h"

#include "modes/campaign/MissionManager.h"

namespace tarvik {

void World::Init() {
  locked = false;
  if (missionManager) missionManager->Init(this);
}

Mission* World::GetCurrentMission() const { return missionManager ? missionManager->GetCurrentMission() : nullptr; }

void World::SelectMissionByMissionNumber(int missionNumber) {
  if (missionManager) missionManager->SelectMissionByMissionNumber(missionNumber);
}

std::vector<MissionData> World::GetMissionsData() const {
  return missionManager ? missionManager->GetMissionsData(id) : std::vector<MissionData>{};
}

}  // namespace tarvik
