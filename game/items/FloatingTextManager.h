#pragma once
// Shows floating texts over world positions ("+1" over a missile collision, "SLOW" over a slowed
// missile, "+5" over a collected token) and inside the canvas. The texts are copies of the scene's
// text template under this manager's screen rectangle, drawn in the current language's font, and
// reused once their animation is over. Without a text template (headless benchmarks) nothing is
// drawn; every request is still counted, so runs and tests can see what the game asked for.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "items/FloatingText.h"

namespace engine {
class Camera;
}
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
    engine::Vector2 position;  // world position, or the canvas position for texts inside the canvas
    engine::Color colour;
    FontSize fontSize = FontSize::MEDIUM;
    AnimationType animationType = AnimationType::MOVE_UP;
    bool insideCanvas = false;
  };

  FloatingTextManager();
  ~FloatingTextManager() override;
  static FloatingTextManager* GetInstance();

  // Set in the scene. Without a camera the main camera is used.
  engine::Template<FloatingText> floatingTextTemplate;
  engine::Camera* gameCamera = nullptr;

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
  // Texts on screen now, and idle ones kept for reuse.
  int ActiveCount() const;
  int IdleCount() const { return static_cast<int>(idle.size()); }
  // Copies made from the template so far.
  int CreatedCount() const { return created; }
  // Makes `count` idle texts up front, so the first texts of a run do not build objects.
  void Prewarm(int count);

  // Where a world position lands in this manager's rectangle.
  engine::Vector2 WorldToLocal(engine::Vector2 worldPosition) const;

 private:
  void Present(Request request);
  FloatingText* Take();
  void Return(FloatingText* text);
  engine::ui::RectTransform* Rect() const;

  int shownCount = 0;
  int created = 0;
  Request lastShown;
  std::vector<engine::Handle<FloatingText>> idle;
  std::vector<engine::Handle<FloatingText>> all;
};

}  // namespace tarvik
