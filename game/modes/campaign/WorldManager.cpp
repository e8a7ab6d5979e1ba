/*
 * Publishes a scene object as the shared instance and tracks which of its worlds is selected.
 * Awake makes the instance reachable, Start runs Init, which prepares the worlds and selects the
 * first, and later selections go by world id.
 */
#include "modes/campaign/WorldManager.h"

#include "modes/campaign/World.h"

namespace tarvik {
namespace {
WorldManager* g_worldManager = nullptr;
}

WorldManager::~WorldManager() {
  if (g_worldManager == this) g_worldManager = nullptr;
}

WorldManager* WorldManager::GetInstance() { return g_worldManager; }

void WorldManager::Awake() { g_worldManager = this; }

void WorldManager::Start() { Init(); }

void WorldManager::OnDestroy() {
  // Cleared just when it still points here, so an older manager that goes after a newer one's
  // Awake leaves the newer one published.
  if (g_worldManager == this) g_worldManager = nullptr;
}

void WorldManager::Init() {
  if (initialized) return;
  initialized = true;
  for (World* w : worlds) w->Init();
  currentWorld = worlds.empty() ? nullptr : worlds.front();
}

std::vector<WorldData> WorldManager::GetWorldsData() const {
  std::vector<WorldData> data;
  for (const World* w : worlds) data.push_back({w->GetId(), w->GetName(), w->IsLocked(), w->GetIcon()});
  return data;
}

void WorldManager::SelectWorldById(int worldId) {
  // An unknown id leaves the selection as it was.
  if (World* w = FindWorld(worldId)) currentWorld = w;
}

int WorldManager::GetCurrentWorldIndex() const {
  for (size_t i = 0; i < worlds.size(); ++i) {
    if (worlds[i] == currentWorld) return static_cast<int>(i);
  }
  return 0;
}

World* WorldManager::FindWorld(int worldId) const {
  for (World* w : worlds) {
    if (w->GetId() == worldId) return w;
  }
  return nullptr;
}

}  // namespace tarvik
