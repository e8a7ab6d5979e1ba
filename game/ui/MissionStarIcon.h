#pragma once
// One star of a row of three: shown, it drops in from three times its size, each star of the row
// a moment after the one before.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace tarvik {

class MissionStarIcon : public engine::Behaviour {
 public:
  static constexpr float DROP_DURATION = 0.35f;
  static constexpr float DELAY_PER_STAR = 0.2f;

  // Set in the scene.
  int starIndex = 0;
  engine::Handle<engine::GameObject> star;

  void Show();
  void Hide();
  bool IsShown() const;
  // When its drop starts, after it was shown (seconds).
  float GetDelay() const { return static_cast<float>(starIndex) * DELAY_PER_STAR; }

 private:
  int tween = -1;
};

}  // namespace tarvik
