#pragma once
// Copies a configured number of each frequently reused object once, behind the loading screen, and
// hands out idle copies by identifier. A pool that runs dry grows by one copy and never shrinks.
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "core/PoolableObject.h"
#include "core/PoolableObjectConfig.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace tarvik {

class PoolManager : public engine::Behaviour {
 public:
  PoolManager();
  ~PoolManager() override;

  static PoolManager* GetInstance();

  // Set in the scene before Init.
  std::vector<PoolableObjectConfig> poolConfig;

  void Init();
  // An activated idle object of that pool (grown by one when none is idle), or null for an
  // identifier no pool has.
  PoolableObject* GetObjectById(const std::string& id);
  void ReleaseToPool(PoolableObject* object);
  // A copy went idle without passing through ReleaseToPool: its mark is set, so the next request
  // still hands out the first idle copy in list order.
  void NoteIdle(const PoolableObject* object);
  const PoolableObjectConfig* GetPoolableObjectConfigById(const std::string& id) const;

  // Copies in the pool, idle or not (0 for an unknown identifier).
  size_t PoolSize(const std::string& id) const;

 private:
  struct Pool {
    // Handles: a pooled object destroyed by someone else drops out instead of dangling.
    std::vector<engine::Handle<PoolableObject>> objects;
    // Which copies are idle, as far as this manager released them: the search for an idle copy
    // then skips the busy ones without visiting them.
    std::vector<char> idle;
  };
  // One entry per identifier, so a request hashes its identifier once. Nodes never move, so the
  // index below may point at a pool's marks.
  std::unordered_map<std::string, Pool> pools;
  // Where each copy stands in its pool.
  std::unordered_map<const PoolableObject*, std::pair<std::vector<char>*, size_t>> poolIndex;
  void RebuildMarksIfNeeded(const std::string& id, const std::vector<engine::Handle<PoolableObject>>& list,
                            std::vector<char>& idle, PoolableObject* chosen);
  bool initialized = false;
};

}  // namespace tarvik
