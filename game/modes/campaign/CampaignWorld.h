#pragma once
// Builds the campaign in the scene from its scene data: the world manager, one world object per
// world with its mission manager, and per mission its objectives and hazards, all inactive until
// the mission is played.
#include "modes/campaign/CampaignSceneData.h"

namespace tarvik {

class WorldManager;

struct CampaignHazardValues {
  float cannonBallRadius = 0.3f;
  float cannonBallRange = 60.0f;
};

class CampaignWorld {
 public:
  static WorldManager* Build(const CampaignSceneData& data, const CampaignHazardValues& hazards);
};

}  // namespace tarvik
