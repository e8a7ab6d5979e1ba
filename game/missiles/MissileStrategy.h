#pragma once
// A scripted wave: chooses spawn groups, shows an alert for each and, when an alert has finished
// blinking, has the scheduler launch that missile kind from that point.
#include <vector>

#include "engine/Object.h"
#include "missiles/IMissileAlertObserver.h"
#include "missiles/IMissileCreationObserver.h"
#include "missiles/IMissileStrategyObserver.h"
#include "missiles/MissileAlertDuration.h"

namespace engine {
class Transform;
}

namespace tarvik {

class MissileAlert;
class SpawnGroupController;
class SpawnGroup;

class MissileStrategy : public IMissileCreationObserver, public IMissileAlertObserver {
 public:
  // Set in the scene.
  int minLevel = 1;
  float successRate = 0.0f;
  SpawnGroupController* spawnGroupController = nullptr;
  bool chooseSpawnGroupsSequentially = false;
  bool executeInParallel = false;
  bool randomAmount = false;
  bool decreaseAlertDurationOverTime = false;

  MissileStrategy() = default;
  ~MissileStrategy() override;
  MissileStrategy(const MissileStrategy&) = delete;
  MissileStrategy& operator=(const MissileStrategy&) = delete;

  void Init();
  void Cancel();
  void SetMissileTarget(engine::Transform* target);
  void RegisterObserver(IMissileStrategyObserver* observer);
  void RemoveObserver(IMissileStrategyObserver* observer);

  int GetMinLevel() const { return minLevel; }
  float GetSuccessRate() const { return successRate; }
  int GetMissilesAmount() const { return missilesAmount; }
  int GetCreatedMissilesAmount() const { return createdMissilesAmount; }
  int GetGroupsCount() const;
  bool IsComplete() const { return completed; }
  float GetProgress() const;
  MissileAlertDuration GetMissileAlertDuration() const;
  size_t GetPendingAlertCount() const { return missileAlerts.size(); }

  void OnMissileCreationComplete() override;
  void OnMissileAlertFinished(MissileAlert* missileAlert, MissileType missileType, SpawnPoint* spawnPoint) override;

 private:
  void Execute();
  const SpawnGroup* ChooseSpawnGroup();
  bool HasPendingAlertAt(const SpawnPoint* point) const;

  int currentSpawnGroupIndex = 0;
  int maxMissles = 0;
  int missilesAmount = 0;
  int createdMissilesAmount = 0;
  bool completed = false;
  // Handles: an alert removed with the scene is not touched again.
  std::vector<engine::Handle<MissileAlert>> missileAlerts;
  std::vector<IMissileStrategyObserver*> observers;
};

}  // namespace tarvik
