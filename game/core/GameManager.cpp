#include "core/GameManager.h"

#include <algorithm>

namespace tarvik {
namespace {
GameManager* g_instance = nullptr;
}

GameManager::GameManager() { g_instance = this; }

GameManager::~GameManager() {
  if (g_instance == this) g_instance = nullptr;
}

GameManager* GameManager::GetInstance() { return g_instance; }

void GameManager::AddGameStateObserver(IGameStateObserver* observer) {
  if (!observer || HasGameStateObserver(observer)) return;
  gameStateObservers.push_back(observer);
}

void GameManager::RemoveGameStateObserver(IGameStateObserver* observer) {
  auto it = std::find(gameStateObservers.begin(), gameStateObservers.end(), observer);
  if (it != gameStateObservers.end()) gameStateObservers.erase(it);
}

bool GameManager::HasGameStateObserver(const IGameStateObserver* observer) const {
  return std::find(gameStateObservers.begin(), gameStateObservers.end(), observer) != gameStateObservers.end();
}

void GameManager::OnPause() {
  if (modeHooks.onPause) modeHooks.onPause();
  for (size_t i = 0; i < gameStateObservers.size(); ++i) gameStateObservers[i]->OnPause();
}

void GameManager::OnUnpause() {
  if (modeHooks.onUnpause) modeHooks.onUnpause();
  for (size_t i = 0; i < gameStateObservers.size(); ++i) gameStateObservers[i]->OnUnpause();
}

}  // namespace tarvik
