#pragma once
// Shows floating texts over world positions ("+1" over a missile collision, "SLOW" over a slowed
// missile) and inside the canvas. Without a text template (headless runs) nothing is drawn; the
// request is still counted, so runs and tests can see what the game asked for.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "items/FloatingText.h"

namespace engine::ui {
class RectTransform;
}

namespace tarvik {

class FloatingTextManager : public engine::Behaviour {
 public:
  using FontSize = FloatingText::FontSize;
  using AnimationType = FloatingText::AnimationType;

  struct Request {
    std::string text;
    engine::Vector2 position;
    engine::Color colour;
    FontSize fontSize = FontSize::MEDIUM;
    AnimationType animationType = AnimationType::MOVE_UP;
    bool insideCanvas = false;
  };

  FloatingTextManager();
  ~FloatingTextManager() override;
  static FloatingTextManager* GetInstance();

  void Show(const std::string& text, engine::Vector2 worldPosition, AnimationType animationType);
  void Show(const std::string& text, engine::Vector2 worldPosition, engine::Color colour, AnimationType animationType);
  void Show(const std::string& text, engine::Vector2 worldPosition, FontSize fontSize, AnimationType animationType);
  void Show(const std::string& text, engine::Vector2 worldPosition, engine::Color colour, FontSize fontSize,
            AnimationType animationType);
  // At a screen element: its anchored position plus those of its ancestors below the root canvas.
  // Nothing is shown without an element.
  void ShowInsideCanvas(const std::string& text, const engine::ui::RectTransform* origin, engine::Color colour,
                        FontSize fontSize, AnimationType animationType);

  int GetShownCount() const { return shownCount; }
  const Request& GetLastShown() const { return lastShown; }

 private:
  void Present(Request request);

  int shownCount = 0;
  Request lastShown;
};

}  // namespace tarvik
