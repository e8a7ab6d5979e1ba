#pragma once
// Easing curves: Robert Penner's equations on a 0..1 fraction, plus the shake curve (out to 1, back
// through -1, home to 0). Every curve gives exactly its end values at 0 and 1.
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Shake,
};

// The eased fraction for t in 0..1 (t is clamped). Back and elastic curves overshoot on purpose.
float Evaluate(Ease ease, float t);

// Scene data names: "linear", "easeInQuad", "easeOutBack", "easeShake", ...
const char* EaseName(Ease ease);
bool TryParseEase(std::string_view name, Ease& out);

}  // namespace engine
