#include "core/PoolManager.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace tarvik {
namespace {
PoolManager* g_instance = nullptr;
}

PoolManager::PoolManager() { g_instance = this; }

PoolManager::~PoolManager() {
  if (g_instance == this) g_instance = nullptr;
}

PoolManager* PoolManager::GetInstance() { return g_instance; }

void PoolManager::Init() {
  if (initialized) return;  // the copies are made once per scene
  initialized = true;
  for (const PoolableObjectConfig& config : poolConfig) {
    auto& list = poolableObjects[config.GetIdentifier()];
    int amount = std::max(0, config.GetAmount());
    list.reserve(static_cast<size_t>(amount));
    for (int i = 0; i < amount; ++i) {
      if (PoolableObject* o = config.CreateObject(true, transform())) list.emplace_back(o);
    }
  }
}

PoolableObject* PoolManager::GetObjectById(const std::string& id) {
  auto it = poolableObjects.find(id);
  if (it == poolableObjects.end()) return nullptr;
  auto& list = it->second;
  std::erase_if(list, [](const engine::Handle<PoolableObject>& h) { return !h; });
  PoolableObject* chosen = nullptr;
  for (const auto& h : list) {
    if (h->IsAvailable()) {
      chosen = h.Get();
      break;
    }
  }
  if (!chosen) {
    const PoolableObjectConfig* config = GetPoolableObjectConfigById(id);
    if (!config) return nullptr;
    chosen = config->CreateObject(false, transform());
    if (!chosen) return nullptr;
    list.emplace_back(chosen);
  }
  chosen->OnActivate();
  return chosen;
}

void PoolManager::ReleaseToPool(PoolableObject* object) {
  if (!object) return;
  object->OnDeactivate();
  object->transform()->SetParent(transform(), false);
}

const PoolableObjectConfig* PoolManager::GetPoolableObjectConfigById(const std::string& id) const {
  for (const PoolableObjectConfig& config : poolConfig) {
    if (config.GetIdentifier() == id) return &config;
  }
  return nullptr;
}

size_t PoolManager::PoolSize(const std::string& id) const {
  auto it = poolableObjects.find(id);
  if (it == poolableObjects.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

}  // namespace tarvik
