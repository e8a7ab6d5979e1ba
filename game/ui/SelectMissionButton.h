#pragma once
// A numbered mission button with the mission's stored stars beneath the number.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "modes/campaign/MissionData.h"

namespace tarvik {

class MissionStarIcon;
class World;

class SelectMissionButton : public engine::Behaviour {
 public:
  static constexpr float SIZE = 230.0f;

  // A new button under `parent`, at `position` in it.
  static SelectMissionButton* Create(engine::Transform* parent, engine::Vector2 position);

  engine::Handle<engine::ui::Text> missionNumberText;
  std::vector<MissionStarIcon*> starIcons;

  void Init(World* world, const MissionData& data, std::function<void()> onSelectCallback);
  void RefreshStars(int amount);
  void OnClick();
  void Destroy();
  int GetMissionNumber() const { return missionNumber; }

 private:
  int missionNumber = 0;
  World* world = nullptr;
  std::function<void()> onSelectCallback;
};

}  // namespace tarvik
