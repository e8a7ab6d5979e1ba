/*
 * Keeps the layer collision matrix as one 32-bit row per layer, filled with ones on first use.
 * Changes go through IgnoreLayerCollision, which then has the current scene refilter its fixtures;
 * the contact filter reads the result through LayersCollide.
 */
#include "engine/physics/Physics2D.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Bit b of row a set: layers a and b collide.
std::array<uint32_t, LayerMask::kLayerCount>& Matrix() {
  static std::array<uint32_t, LayerMask::kLayerCount> rows = [] {
    std::array<uint32_t, LayerMask::kLayerCount> r;
    r.fill(0xFFFFFFFFu);
    return r;
  }();
  return rows;
}

bool Valid(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }
// Layer 40 or -1 is read as layer 0, so the shift in LayersCollide stays within 0..31.
int Normalised(int layer) { return Valid(layer) ? layer : 0; }

}  // namespace

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!Valid(layerA) || !Valid(layerB)) {
    Log::Warning("[Physics2D]: {IgnoreLayerCollision} layer out of range: " + std::to_string(layerA) + ", " +
                 std::to_string(layerB));
    return;
  }
  auto& m = Matrix();
  // Both halves are written to keep the matrix symmetric: ignoring 2 and 5 clears bit 5 of row 2
  // and bit 2 of row 5.
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (ignore) {
    m[static_cast<size_t>(layerA)] &= ~bitB;
    m[static_cast<size_t>(layerB)] &= ~bitA;
  } else {
    m[static_cast<size_t>(layerA)] |= bitB;
    m[static_cast<size_t>(layerB)] |= bitA;
  }
  // With no current scene only the matrix changes.
  if (Scene* scene = Scene::CurrentOrNull()) scene->physics().RefilterLayers(layerA, layerB);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!Valid(layerA) || !Valid(layerB)) return false;
  return !LayersCollide(layerA, layerB);
}

bool Physics2D::LayersCollide(int layerA, int layerB) {
  int a = Normalised(layerA), b = Normalised(layerB);
  return (Matrix()[static_cast<size_t>(a)] >> b) & 1u;
}

}  // namespace engine
