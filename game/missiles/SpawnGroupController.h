#pragma once
// The spawn groups of one wave.
#include <vector>

#include "engine/Behaviour.h"
#include "missiles/SpawnGroup.h"

namespace tarvik {

class SpawnGroupController : public engine::Behaviour {
 public:
  // Set in the scene.
  std::vector<SpawnGroup> spawnGroups;

  void SetTarget(engine::Transform* target);
  int GetGroupsCount() const { return static_cast<int>(spawnGroups.size()); }
  // Null, with a warning, for an index outside the groups.
  const SpawnGroup* GetSpawnGroupByIndex(int index) const;
  SpawnPoint* GetRandomSpawnPoint() const;
};

}  // namespace tarvik
