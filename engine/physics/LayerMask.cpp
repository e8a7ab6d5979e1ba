/*
 * Maps the 32 layer slots to names and back over one process-wide table, and turns lists of names
 * into bit masks. Renaming a slot affects later lookups, but not masks already built.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Player";
    n[9] = "Missile";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them, slot 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i) {
    // If two slots share a name, the lower one wins.
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
  Names()[static_cast<size_t>(layer)] = name;
  return true;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
  LayerMask mask;
  for (const auto& n : names) {
    int l = NameToLayer(n);
    // "Player" (8) and "Missile" (9) give 256 | 512 = 768.
    if (l >= 0) mask.value |= 1u << l;
  }
  return mask;
}

}  // namespace engine
