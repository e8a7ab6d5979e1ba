#pragma once
// Placeholder until the tween facility lands: the frame loop's call.
namespace engine {
class TweenManager {
 public:
  void Update(float scaledDelta, float unscaledDelta);
};
}  // namespace engine
