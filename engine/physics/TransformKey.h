#pragma once
// A cheap fingerprint of a transform and its ancestors: changes whenever any of them changes its
// own values or its parent, so the physics sync can skip objects nobody moved.
#include <cstdint>

#include "engine/Transform.h"

namespace engine {

// `stop` (excluded) ends the walk early: a collider below a body only cares about the transforms
// between itself and the body.
inline uint64_t TransformChainKey(const Transform* t, const Transform* stop = nullptr) {
  uint64_t key = 0xcbf29ce484222325ull;
  for (; t && t != stop; t = t->parent()) {
    key ^= t->version() + reinterpret_cast<uintptr_t>(t) * 0x9E3779B97F4A7C15ull;
    key *= 0x100000001b3ull;
    key ^= key >> 29;
  }
  return key;
}

}  // namespace engine
