#pragma once
// A short text that pops up over the game, drifts and fades. The sizes and the two drifts are fixed.
#include <cstdint>

namespace tarvik {

class FloatingText {
 public:
  enum class FontSize : int32_t { SMALL = 22, MEDIUM = 30, LARGE = 40 };
  enum class AnimationType : int32_t { MOVE_UP = 1, MOVE_DOWN = 2 };
};

}  // namespace tarvik
