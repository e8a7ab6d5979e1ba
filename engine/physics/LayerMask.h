#pragma once
// Named physics layers. Thirty-two slots; "Default", "Player" and "Missile" are named from the
// start and the game may name more.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  uint32_t value = 0;

  // -1 for a name no layer carries.
  static int NameToLayer(const std::string& name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names (or renames) a slot; false for an out-of-range layer or an empty name.
  static bool SetLayerName(int layer, const std::string& name);
  // The bits of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string> names);

  bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }
};

}  // namespace engine
