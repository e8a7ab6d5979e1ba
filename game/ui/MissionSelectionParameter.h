#pragma once
// The mission list's argument: the world and its missions with their stored stars.
#include <vector>

#include "UIManagement/IUIScreenParameter.h"
#include "modes/campaign/MissionData.h"

namespace tarvik {

class World;

class MissionSelectionParameter : public Com::Quenlow::UI::IUIScreenParameter {
 public:
  MissionSelectionParameter(World* world, std::vector<MissionData> missionsData)
      : world(world), missionsData(std::move(missionsData)) {}
  World* GetWorld() const { return world; }
  const std::vector<MissionData>& GetMissionsData() const { return missionsData; }

 private:
  World* world;
  std::vector<MissionData> missionsData;
};

}  // namespace tarvik
