#pragma once
// One world of the campaign: its name, picture and missions.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "modes/campaign/MissionData.h"

namespace tarvik {

class Mission;
class MissionManager;

class World : public engine::Behaviour {
 public:
  // Set in the scene.
  int id = 0;
  std::string worldName;  // a language key
  std::string icon;       // sprite id
  engine::Color titleColor = engine::Color::White();
  engine::Color titleShadowColor = engine::Color::White();
  MissionManager* missionManager = nullptr;
  bool locked = true;

  void Init();
  int GetId() const { return id; }
  const std::string& GetName() const { return worldName; }
  const std::string& GetIcon() const { return icon; }
  bool IsLocked() const { return locked; }
  Mission* GetCurrentMission() const;
  void SelectMissionByMissionNumber(int missionNumber);
  std::vector<MissionData> GetMissionsData() const;
};

}  // namespace tarvik
