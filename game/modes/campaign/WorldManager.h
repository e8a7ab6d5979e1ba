#pragma once
// The campaign's worlds in display order and the one selected; the first is selected from the
// start.
#include <vector>

#include "engine/Behaviour.h"
#include "modes/campaign/WorldData.h"

namespace tarvik {

class World;

class WorldManager : public engine::Behaviour {
 public:
  ~WorldManager() override;
  static WorldManager* GetInstance();

  // Set in the scene.
  std::vector<World*> worlds;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Done at the first start; callable earlier (scenes built for a test), and only once.
  void Init();
  World* GetCurrentWorld() const { return currentWorld; }
  std::vector<WorldData> GetWorldsData() const;
  void SelectWorldById(int worldId);
  // The position of the current world in display order (0 without worlds).
  int GetCurrentWorldIndex() const;
  // The world with `id`, or none.
  World* FindWorld(int worldId) const;

 private:
  World* currentWorld = nullptr;
  bool initialized = false;
};

}  // namespace tarvik
