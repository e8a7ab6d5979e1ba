#pragma once
// Decides when missiles appear during a run: free homing missiles one at a time from the ring of
// spawn points, paced by the level's difficulty, and scripted waves when the level allows them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/IUpdatable.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "missiles/IMissileController.h"
#include "missiles/IMissileCreationObserver.h"
#include "missiles/IMissileStrategyObserver.h"
#include "missiles/MissileStrategy.h"

namespace engine {
class Transform;
}

namespace tarvik {

class BaseMissile;
class SpawnPointController;

class MissileManager : public engine::Behaviour,
                       public IUpdatable,
                       public IMissileController,
                       public IMissileStrategyObserver,
                       public IEventDispatcher,
                       public IEventListener {
 public:
  // What a run did with its missiles (for the headless runs' summary line).
  struct RunCounters {
    int created = 0;
    int exploded = 0;
    int deactivated = 0;
    int collisions = 0;
    int wavesRun = 0;
  };

  MissileManager();
  ~MissileManager() override;
  static MissileManager* GetInstance();

  // Set in the scene.
  SpawnPointController* missileSpawnPointController = nullptr;
  engine::Transform* misslesContainer = nullptr;
  std::vector<std::unique_ptr<MissileStrategy>> missileStrategies;
  // The explosions' animations and drawn scales, built ahead by PrepareDrawing.
  std::vector<std::pair<std::string, float>> explosionLooks;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void SetDifficultyLevel(int level);
  // Pins the pacing to one level (headless runs at a fixed level): later level changes are
  // ignored and waves are picked as at that level. 0 releases the pin.
  void LockDifficultyLevel(int level);
  int GetLockedLevel() const { return lockedLevel; }
  void SetMissileTarget(engine::Transform* target);
  void Init();
  // Before a run: the window builds the explosions' frames ahead (nothing without a window).
  void PrepareDrawing() const;
  void EnableMissileCreation() { missleCreationEnabled = true; }
  void DisableMissileCreation(bool forceDestroyMissiles);
  void DestroyMissiles(bool instantDestroy);
  void CreateMissile(MissileType type, SpawnPoint* spawnPoint);
  void EnableTutorialMissile() { tutorialMissileEnabled = true; }
  void DisableTutorialMissile() { tutorialMissileEnabled = false; }
  bool IsTutorialMissileEnabled() const { return tutorialMissileEnabled; }
  void Restart();
  void Clear();
  void RegisterObserver(IMissileCreationObserver* observer);
  void RemoveObserver(IMissileCreationObserver* observer);
  MissileStrategy* GetRandomStrategy(bool mandatory);
  // Hands control to a wave until it has launched all its missiles (what the scheduler does with
  // the wave it picked; development scenes and tests start one directly).
  void StartMissileStrategy(MissileStrategy* strategy);

  void OnMissleDestroyed(BaseMissile* missile) override;
  void OnMissileStrategyStart() override {}
  void OnExecuteStrategyExecution(MissileType missileType, SpawnPoint* spawnPoint) override;
  void OnMissileStrategyComplete() override;
  void HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) override;

  int GetLiveMissileCount() const { return static_cast<int>(missiles.size()); }
  const std::vector<BaseMissile*>& GetMissiles() const { return missiles; }
  MissileStrategy* GetCurrentMissileStrategy() const { return currentMissileStrategy; }
  bool IsMissileCreationEnabled() const { return missleCreationEnabled; }
  bool IsMissileStrategyEnabled() const { return missileStrategyEnabled; }
  int GetMaxMissles() const { return maxMissles; }
  float GetMissleCreationDelay() const { return missleCreationDelay; }
  float GetMinMissileStrategyCreationDelay() const { return minMissileStrategyCreationDelay; }
  float GetMaxMissileStrategyCreationDelay() const { return maxMissileStrategyCreationDelay; }
  float GetMissleCreationElapsedTime() const { return missleCreationElapsedTime; }
  float GetMissileStrategyCreationElapsedTime() const { return missileStrategyCreationElapsedTime; }
  const RunCounters& GetRunCounters() const { return counters; }
  // Between Init() and Restart(); the serial moves on at both, so an effect can tell whether the
  // run it paused is still the one going.
  bool IsRunActive() const { return runActive; }
  unsigned GetRunSerial() const { return runSerial; }
  void ResetRunCounters() { counters = {}; }

  // After this many passes without a pick, GetRandomStrategy(true) picks uniformly among the
  // eligible waves instead of drawing on.
  static constexpr int MAX_STRATEGY_PASSES = 8;

 private:
  void ClearMissileStrategy();
  int CurrentLevel() const;
  bool IsEligible(const MissileStrategy& s, int level) const;
  void ListenToMissileEvents(bool listen);

  int maxMissles = 0;
  MissileStrategy* currentMissileStrategy = nullptr;
  float missileStrategyCreationElapsedTime = 0.0f;
  float minMissileStrategyCreationDelay = 0.0f;
  float maxMissileStrategyCreationDelay = 0.0f;
  bool missileStrategyEnabled = false;
  float missleCreationElapsedTime = 0.0f;
  float missleCreationDelay = 0.0f;
  bool missleCreationEnabled = false;
  engine::Handle<engine::Transform> missileTarget;
  std::vector<BaseMissile*> missiles;
  std::vector<IMissileCreationObserver*> missileCreationObservers;
  bool tutorialMissileEnabled = false;
  int difficultyLevel = 0;
  int lockedLevel = 0;
  bool registered = false;
  bool runActive = false;
  unsigned runSerial = 0;
  RunCounters counters;
};

}  // namespace tarvik
