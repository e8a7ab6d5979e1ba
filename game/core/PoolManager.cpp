#include "core/PoolManager.h"

#include <algorithm>
#include <cstring>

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
    auto& list = pools[config.GetIdentifier()].objects;
    int amount = std::max(0, config.GetAmount());
    list.reserve(static_cast<size_t>(amount));
    for (int i = 0; i < amount; ++i) {
      if (PoolableObject* o = config.CreateObject(true, transform())) list.emplace_back(o);
    }
  }
}

PoolableObject* PoolManager::GetObjectById(const std::string& id) {
  auto it = pools.find(id);
  if (it == pools.end()) return nullptr;
  auto& list = it->second.objects;
  std::vector<char>& idle = it->second.idle;
  PoolableObject* chosen = nullptr;
  // Fast path: the idle marks (set when a copy is released here) give the first idle copy
  // without visiting every copy; a stale mark is cleared and the search goes on.
  if (idle.size() == list.size()) {
    for (const char* p = idle.data(), *end = p + idle.size();
         (p = static_cast<const char*>(std::memchr(p, 1, static_cast<size_t>(end - p)))) != nullptr; ++p) {
      size_t i = static_cast<size_t>(p - idle.data());
      PoolableObject* candidate = list[i].Get();
      if (candidate && candidate->IsAvailable()) {
        chosen = candidate;
        idle[i] = 0;
        break;
      }
      idle[i] = 0;
    }
  }
  if (!chosen) {
    // The full scan, in list order, also finds copies made idle without the pool manager.
    std::erase_if(list, [](const engine::Handle<PoolableObject>& h) { return !h; });
    for (const auto& h : list) {
      if (h->IsAvailable()) {
        chosen = h.Get();
        break;
      }
    }
  }
  if (!chosen) {
    const PoolableObjectConfig* config = GetPoolableObjectConfigById(id);
    if (!config) return nullptr;
    chosen = config->CreateObject(false, transform());
    if (!chosen) return nullptr;
    list.emplace_back(chosen);
  }
  RebuildMarksIfNeeded(id, list, idle, chosen);
  chosen->OnActivate();
  return chosen;
}

void PoolManager::RebuildMarksIfNeeded(const std::string& id, const std::vector<engine::Handle<PoolableObject>>& list,
                                       std::vector<char>& idle, PoolableObject* chosen) {
  auto found = poolIndex.find(chosen);
  if (idle.size() == list.size() && found != poolIndex.end()) return;
  // The pool changed (grown, or dead copies dropped): marks and indices are made again.
  idle.assign(list.size(), 0);
  for (size_t i = 0; i < list.size(); ++i) {
    PoolableObject* o = list[i].Get();
    poolIndex[o] = {&idle, i};
    if (o != chosen && o->IsAvailable()) idle[i] = 1;
  }
  (void)id;
}

void PoolManager::ReleaseToPool(PoolableObject* object) {
  if (!object) return;
  object->OnDeactivate();  // the base marks the copy idle (NoteIdle)
  if (GetInstance() != this) NoteIdle(object);
  object->transform()->SetParent(transform(), false);
}

void PoolManager::NoteIdle(const PoolableObject* object) {
  auto found = poolIndex.find(object);
  if (found == poolIndex.end()) return;
  auto [idle, index] = found->second;
  if (index < idle->size()) (*idle)[index] = 1;
}

const PoolableObjectConfig* PoolManager::GetPoolableObjectConfigById(const std::string& id) const {
  for (const PoolableObjectConfig& config : poolConfig) {
    if (config.GetIdentifier() == id) return &config;
  }
  return nullptr;
}

size_t PoolManager::PoolSize(const std::string& id) const {
  auto it = pools.find(id);
  if (it == pools.end()) return 0;
  const auto& list = it->second.objects;
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

}  // namespace tarvik
