#pragma once
// Keyboard and gamepad reach every button: the arrow keys, the d-pad or the stick move a visible
// focus between the buttons of the topmost screen, and Return, Space or the gamepad's A press the
// focused one. A screen's focus starts on its safe choice (play, resume, stay: never quit). Once
// keys are used (steering a run too) every new screen shows its focus at once; a pointer press hides
// it until the next key. The first key press on a screen acts.
// On the run's own screen the arrows steer instead. A canvas drawn over the screens (an ad, the
// platform's sign-in dialog) takes the focus while it has buttons.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Com::Quenlow::UI {
class UIScreen;
}

namespace tarvik {

class FocusNavigator : public engine::Behaviour {
 public:
  enum class Direction { UP, DOWN, LEFT, RIGHT };

  FocusNavigator() : engine::Behaviour(engine::kEngineUpdate | engine::kEngineLateUpdate) {}

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  // Drawn above everything, the overlays included (its canvas goes with the scene).
  static constexpr int FOCUS_SORTING_ORDER = 30000;

  // The topmost visible screen that takes focus (null when none or on the run's screen).
  Com::Quenlow::UI::UIScreen* FocusScreen() const;
  // A canvas above the screens' with buttons of its own, or null.
  engine::ui::Canvas* OverlayCanvas() const;
  // The buttons a focus can land on, on that screen.
  std::vector<engine::ui::Button*> Candidates() const;
  void Move(Direction direction);
  void Confirm();
  engine::ui::Button* GetFocused() const { return focused.Get(); }
  // The button a screen's focus starts on.
  static engine::ui::Button* DefaultFocus(const std::vector<engine::ui::Button*>& candidates);
  bool IsFocusVisible() const { return visible; }

 private:
  engine::ui::Button* Pick(const std::vector<engine::ui::Button*>& candidates, Direction direction) const;
  void ShowFocus(engine::ui::Button* button);
  void PlaceDefaultFocus();

  engine::Handle<engine::ui::Button> focused;
  engine::Handle<engine::GameObject> ring;
  engine::Handle<engine::GameObject> ringCanvas;
  engine::Handle<engine::ui::Canvas> overlay;
  engine::Handle<Com::Quenlow::UI::UIScreen> focusScreen;
  bool visible = false;
  bool stickHeld = false;
  bool keyboardUsed = false;  // keys were used after the last pointer press
  bool autoPlaced = false;    // the focus is where the screen put it, not moved by the player
};

}  // namespace tarvik
