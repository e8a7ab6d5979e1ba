#pragma once
// The campaign as scene data (assets/scene/campaign.json): its worlds, each world's missions with
// their time limits, difficulty and rewards, each mission's objectives laid out in the sky and the
// hazards placed with them, and the look of objectives and hazards. Every problem is reported with
// the file, the line and the field; nothing partial is handed out.
#include <string>
#include <vector>

#include "engine/DataFile.h"
#include "engine/Math.h"
#include "modes/campaign/MissionDifficultyLevel.h"
#include "modes/campaign/MissionReward.h"

namespace tarvik {

enum class ObjectiveKind { CHECKPOINT, COLLECTABLE, FINAL_GOAL };

struct CannonSceneData {
  engine::Vector2 position;
  float rotation = 0.0f;  // degrees; it fires along its barrel
};

struct LauncherSceneData {
  engine::Vector2 position;
  // An optional area that fires the launcher again when the aircraft enters it.
  bool hasTrigger = false;
  engine::Vector2 triggerPosition;
  float triggerRadius = 0.0f;
  bool singleShot = true;
};

struct TileSceneData {
  engine::Vector2 position;
  engine::Vector2 size{1, 1};
};

struct ObjectiveSceneData {
  ObjectiveKind kind = ObjectiveKind::CHECKPOINT;
  engine::Vector2 position;
  float rotation = 0.0f;  // a gate's turn, degrees
  std::vector<CannonSceneData> cannons;
  std::vector<LauncherSceneData> launchers;
  std::vector<TileSceneData> tiles;
};

struct MissionSceneData {
  float timeLimit = 0.0f;
  MissionDifficultyLevel difficulty = MissionDifficultyLevel::BEGINNER;
  std::vector<MissionReward> rewards;
  std::vector<ObjectiveSceneData> objectives;
};

struct WorldSceneData {
  int id = 0;
  std::string name;  // language key
  std::string icon;  // sprite id
  engine::Color titleColor = engine::Color::White();
  engine::Color titleShadowColor = engine::Color::White();
  std::vector<MissionSceneData> missions;
};

struct CampaignLook {
  std::string gateDefaultSprite, gateCompletedSprite;
  float gateWidth = 0.0f;  // between the posts
  float gateDepth = 0.0f;  // of the passage's trigger area
  std::string collectableSprite;
  float collectableRadius = 0.0f;
  std::string goalSprite;
  float goalRadius = 0.0f;
  std::string goalArrowSprite;
  float goalArrowOffset = 0.0f;  // from the goal's centre
  float goalArrowDistance = 0.0f;
  float goalArrowDuration = 0.0f;
  std::string cannonSprite, cannonBallSprite, tileSprite, launcherSprite;
  float cannonMuzzle = 0.0f;  // where a ball appears, along the barrel
};

struct CampaignSceneData {
  static constexpr const char* FILE_NAME = "campaign.json";
  static constexpr int MAX_WORLDS = 20;
  static constexpr int MAX_MISSIONS = 40;
  static constexpr int MAX_OBJECTIVES = 24;
  static constexpr int MAX_HAZARDS = 24;
  static constexpr float MAX_DISTANCE = 1000.0f;

  CampaignLook look;
  std::vector<WorldSceneData> worlds;

  static bool Load(CampaignSceneData& out, std::vector<std::string>& errors);
  static bool Parse(const std::string& json, CampaignSceneData& out, std::vector<std::string>& errors);
  static bool Read(engine::DataFile& file, CampaignSceneData& out, std::vector<std::string>& errors);
};

}  // namespace tarvik
