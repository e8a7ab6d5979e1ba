#pragma once
// The missile world's scene values (kinds, explosions, trail, alerts, spawn points, waves,
// hazards), read from assets/scene/missiles.json and waves.json and checked as a whole: every
// problem is reported with its file and field, and nothing partial is handed out.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DataFile.h"
#include "engine/Math.h"
#include "missiles/MissileType.h"

namespace tarvik {

struct MissileKindData {
  MissileType missileType = MissileType::TARGET_FOLLOW;
  std::string sprite;
  float movementSpeed = 0.0f;
  // Homing kinds only: the share of the heading error closed per second.
  float minRotationSpeed = 0.0f;
  float maxRotationSpeed = 0.0f;
  float colliderRadius = 0.0f;
  float trailSize = 0.0f;  // length of one trail piece, the spacing of the pieces
};

struct ExplosionData {
  std::string animation;
  float length = 0.0f;  // seconds the explosion plays before it calls back its source
  float size = 1.0f;
};

struct SpawnGroupData {
  MissileType missileType = MissileType::TARGET_FOLLOW;
  std::string spawnPoint;
};

struct MissileStrategyData {
  std::string name;
  int minLevel = 1;
  float successRate = 0.0f;
  bool chooseSpawnGroupsSequentially = false;
  bool executeInParallel = false;
  bool randomAmount = false;
  bool decreaseAlertDurationOverTime = false;
  std::vector<SpawnGroupData> spawnGroups;
};

struct MissileSceneData {
  std::vector<MissileKindData> missiles;
  ExplosionData missileExplosion;
  ExplosionData playerExplosion;
  std::string trailSprite;
  std::string alertSprite;
  engine::Vector2 alertSize;
  // Offsets from the aircraft.
  std::vector<engine::Vector2> freeSpawnPoints;
  std::vector<std::pair<std::string, engine::Vector2>> waveSpawnPoints;
  std::vector<MissileStrategyData> waves;
  int missileExplosionPoolSize = 0;
  int playerExplosionPoolSize = 0;
  int trailPoolSize = 0;
  float cannonBallRadius = 0.0f;
  float cannonBallRange = 0.0f;  // distance from its cannon at which a ball is removed
  float obstacleTileSize = 0.0f;

  const MissileKindData* Kind(MissileType type) const;
  // Index into waveSpawnPoints, or -1.
  int WaveSpawnPointIndex(const std::string& name) const;

  // Both files read from assets/scene/. On failure, `errors` holds one line per problem.
  static std::optional<MissileSceneData> Load(std::string* errors);
  static std::optional<MissileSceneData> Parse(engine::DataFile& missilesFile, engine::DataFile& wavesFile,
                                               std::string* errors);
  // Loaded once for the process; null (with the errors logged once) when the files are bad.
  static const MissileSceneData* Shared();
};

}  // namespace tarvik
