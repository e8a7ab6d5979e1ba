#pragma once

namespace Com::Quenlow::Audio {

// The value is the stereo pan itself: -1 full left, 1 full right.
enum class StereoPan : int { DEFAULT = 0, LEFT = -1, RIGHT = 1 };

class StereoPanExtension {
 public:
  static float GetValue(StereoPan pan) { return static_cast<float>(static_cast<int>(pan)); }
};

}  // namespace Com::Quenlow::Audio
