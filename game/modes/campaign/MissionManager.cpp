/*
 * Numbers a world's missions from 1 in list order, keeps one selected and pairs each number with
 * its stored stars. Init must run before selecting or listing, because missions hold the number 0
 * until then.
 */
#include "modes/campaign/MissionManager.h"

#include <string>

#include "engine/Log.h"
#include "modes/campaign/Mission.h"
#include "persistence/PrefsManager.h"

namespace tarvik {

void MissionManager::Init(World* world) {
  int n = 0;
  for (Mission* m : missions) m->Init(world, ++n);
  currentMission = missions.empty() ? nullptr : missions.front();
}

std::vector<MissionData> MissionManager::GetMissionsData(int worldId) const {
  std::vector<MissionData> data;
  for (const Mission* m : missions) data.push_back({m->GetMissionNumber(), PrefsManager::GetStars(worldId, m->GetMissionNumber())});
  return data;
}

void MissionManager::SelectMissionByMissionNumber(int missionNumber) {
  for (Mission* m : missions) {
    if (m->GetMissionNumber() == missionNumber) {
      currentMission = m;
      return;
    }
  }
  // An unknown number is only logged; the earlier selection stays.
  engine::Log::Error("[MissionManager]: {SelectMissionByIndex} Não foi possível seleciona a missão identificada pelo índice " +
                     std::to_string(missionNumber) + ". Quantidade de missões: " + std::to_string(missions.size()));
}

}  // namespace tarvik
