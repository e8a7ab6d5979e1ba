#pragma once
// A cheap fingerprint of a transform and its ancestors: changes whenever any of them changes its
// own values or its parent, so the physics sync can skip objects nobody moved.
#include <cstdint>

#include "engine/Transform.h"

namespace engine {

inline uint64_t TransformChainKey(const Transform* t) {
  uint64_t key = 0xcbf29ce484222325ull;
  for (; t; t = t->parent()) {
    key ^= t->version() + reinterpret_cast<uintptr_t>(t) * 0x9E3779B97F4A7C15ull;
    key *= 0x100000001b3ull;
    key ^= key >> 29;
  }
  return key;
}

}  // namespace engine
