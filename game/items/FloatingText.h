#pragma once
// A short text that pops up over the game, drifts and fades: rising texts (points) grow in, climb
// one and a half text heights and fade; falling ones ("SLOW") sink one height and fade. When done
// it goes back to the manager that showed it, for the next text.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tarvik {

class FloatingText : public engine::Behaviour {
 public:
  enum class FontSize : int32_t { SMALL = 22, MEDIUM = 30, LARGE = 40 };
  enum class AnimationType : int32_t { MOVE_UP = 1, MOVE_DOWN = 2 };

  // Set in the template.
  engine::ui::Text* textField = nullptr;
  engine::ui::CanvasGroup* canvasGroup = nullptr;

  void Init(const std::string& text, engine::Vector2 anchoredPosition, engine::Color colour, FontSize fontSize,
            engine::Transform* parent, AnimationType animationType);
  bool IsAnimating() const;
  float GetOriginPositionY() const { return originPositionY; }
  // Called when the fade has ended, instead of destroying the text (the manager keeps it).
  void SetOnFinished(std::function<void(FloatingText*)> onFinished) { finished = std::move(onFinished); }

 private:
  void PlayAnimation(AnimationType animationType);
  void MoveUp();
  void MoveDown();
  void Finish();
  engine::ui::RectTransform* Rect() const;

  float originPositionY = 0.0f;
  std::function<void(FloatingText*)> finished;
};

}  // namespace tarvik
