#pragma once
// The mission mode. Its worlds, missions and objectives come with the campaign; until then it runs
// like the base mode and reports a defeat or a victory as the end of the run.
#include "modes/GameMode.h"

namespace tarvik {

class CampaignGameMode : public GameMode {
 public:
  CampaignGameMode() : GameMode(GameModeType::CAMPAIGN) {}

  void OnPause() override {}
  void OnUnpause() override {}
};

}  // namespace tarvik
