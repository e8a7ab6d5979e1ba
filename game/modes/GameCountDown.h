#pragma once
// The countdown before a run starts and before it resumes after a continue: the digits 3, 2 and 1
// and then the localised start word, each flying in, swelling and fading out. It takes the
// engine's frame calls itself, so it runs while the game is paused.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace tarvik {

class GameCountDown : public engine::Behaviour {
 public:
  static constexpr float COUNT_DOWN_DURATION = 3.0f;
  static constexpr float ENTRY_TIME = 0.35f;
  static constexpr float HIDE_DELAY = 0.25f;
  static constexpr float HIDE_TIME = 0.25f;
  static constexpr float ENTRY_HEIGHT = 150.0f;
  static constexpr float HIDE_SCALE = 2.5f;
  static constexpr float MAX_EFFECT_ALPHA = 0.5f;

  GameCountDown() : engine::Behaviour(engine::kEngineUpdate) {}

  // Set in the scene: the text that shows the digits (on its own object, under the countdown's
  // object), and the colours of its outline and drop shadow.
  engine::ui::Text* outputText = nullptr;
  engine::Color outlineColor{0.05f, 0.1f, 0.25f, 0.5f};
  engine::Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

  // Starts a countdown; `onCompleteCallback` runs once after the start word's animation ended.
  void Play(std::function<void()> onCompleteCallback);
  // Cuts a countdown short: its callback never runs and the digits go away.
  void Stop();
  void Update() override;

  bool IsStarted() const { return started; }
  bool IsTweening() const { return tweening; }
  float GetRemainingTime() const { return remainingTime; }

 private:
  void AnimateDigit();
  void SetAlpha(float alpha);

  float remainingTime = 0.0f;
  bool started = false;
  std::function<void()> onCompleteCallback;
  bool tweening = false;
  int previousSecondValue = -1;
};

}  // namespace tarvik
