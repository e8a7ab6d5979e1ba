/*
 * Hands the target and the view on to sets of spawn points, and picks from those sets at random or
 * by index. One controller holds bare points; the other holds a wave's groups and reaches the
 * points through them.
 */
#include "engine/Log.h"
#include "engine/Random.h"
#include "missiles/MissileLinks.h"
#include "missiles/SpawnGroupController.h"
#include "missiles/SpawnPointController.h"

namespace tarvik {

void SpawnPointController::Init() {
  // Camera and bounds are read once, so all points are judged against the same view.
  engine::Vector2 camera = MissileLinks::CameraPosition();
  ViewBounds bounds = MissileLinks::ScreenBoundsInWorld();
  for (SpawnPoint* p : spawnPoints) {
    if (p) p->Init(camera, bounds);
  }
}

void SpawnPointController::SetTarget(engine::Transform* target) {
  for (SpawnPoint* p : spawnPoints) {
    if (p) p->SetTarget(target);
  }
}

SpawnPoint* SpawnPointController::GetRandomSpawnPoint() const {
  if (spawnPoints.empty()) return nullptr;
  // The upper bound is exclusive: with four points the draw is 0 to 3.
  return spawnPoints[static_cast<size_t>(engine::Random::RangeI(0, static_cast<int>(spawnPoints.size())))];
}

void SpawnGroupController::SetTarget(engine::Transform* target) {
  for (SpawnGroup& g : spawnGroups) {
    if (g.spawnPoint) g.spawnPoint->SetTarget(target);
  }
}

const SpawnGroup* SpawnGroupController::GetSpawnGroupByIndex(int index) const {
  // With three groups, 0 to 2 pass and 3 gives null; with no groups every index does.
  if (index < 0 || index >= GetGroupsCount()) {
    engine::Log::Warning(
        "[SpawnGroupController]: {GetSpawnGroupByIndex} Não foi possível indentificar o SpawnPoint a partir do index " +
        std::to_string(index));
    return nullptr;
  }
  // Points into the vector, so it must not be kept across a change to spawnGroups.
  return &spawnGroups[static_cast<size_t>(index)];
}

SpawnPoint* SpawnGroupController::GetRandomSpawnPoint() const {
  if (spawnGroups.empty()) return nullptr;
  return spawnGroups[static_cast<size_t>(engine::Random::RangeI(0, GetGroupsCount()))].spawnPoint;
}

}  // namespace tarvik
