#include "ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/InGame.h"
#include "ui/ScreenNames.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using Com::Quenlow::UI::UIScreen;
using engine::Input;
using engine::KeyCode;
using engine::ui::RectTransform;

namespace {

// Canvas coordinates make buttons under different parents comparable, which Pick depends on.
engine::Vector2 Centre(const engine::ui::Button* b) {
  engine::ui::Rect r = b->gameObject()->GetComponent<RectTransform>()->canvasRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool Focusable(const engine::ui::Button* b) {
  // Steering areas (no press tint) take pointers only.
  return b->isActiveAndEnabled() && b->IsInteractable() &&
         b->transition() != engine::ui::Selectable::Transition::None;
}

// Where a screen's focus starts: its safe choice (play, resume, stay, confirm; never quit), else
// its first button. A footer's button sits under an object of that name.
constexpr const char* kDefaultFocusNames[] = {"UnpauseButton", "PlayButton", "ConfirmButton", "SurvivalButton"};

bool Named(const engine::ui::Button* b, const char* name) {
  const engine::Transform* t = b->transform();
  for (int depth = 0; t && depth < 2; ++depth, t = t->parent()) {
    if (t->gameObject()->name() == name) return true;
  }
  return false;
}

}  // namespace

engine::ui::Button* FocusNavigator::DefaultFocus(const std::vector<engine::ui::Button*>& candidates) {
  for (const char* name : kDefaultFocusNames) {
    for (engine::ui::Button* b : candidates) {
      if (Named(b, name)) return b;
    }
  }
  return candidates.empty() ? nullptr : candidates.front();
}

void FocusNavigator::Awake() {
  // Its own canvas on top of all others, so the frame shows over overlays too.
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(gameObject()->scene(), "FocusCanvas");
  canvas->SetSortingOrder(FOCUS_SORTING_ORDER);
  ringCanvas = canvas->gameObject();
  // Anchored at the canvas origin, so LateUpdate can use a button's canvas centre directly as the
  // ring's anchored position.
  RectTransform* r = ui::Node(canvas->transform(), "FocusRing", {0, 0}, {0, 0}, {100, 100});
  // The ring lies over the focused button and would swallow pointer presses meant for it if it
  // took raycasts.
  ui::AddImage(r, "ui/focus")->SetRaycastTarget(false);
  ring = r->gameObject();
  r->gameObject()->SetActive(false);
}

engine::ui::Canvas* FocusNavigator::OverlayCanvas() const {
  auto* own = gameObject()->GetComponent<engine::ui::Canvas>();
  const std::vector<engine::ui::Canvas*> canvases = engine::ui::Canvas::ActiveCanvases();
  std::vector<engine::ui::Button*> buttons;
  // Walks from the end of the list and stops at this object's own canvas, so only canvases listed
  // after it count as overlays. One without a focusable button is passed over and the search goes
  // on below it.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    engine::ui::Canvas* c = *it;
    if (c == own) return nullptr;
    if (c->gameObject() == ringCanvas.Get()) continue;
    buttons.clear();
    c->gameObject()->GetComponentsInChildren<engine::ui::Button>(buttons);
    for (engine::ui::Button* b : buttons) {
      if (Focusable(b)) return c;
    }
  }
  return nullptr;
}

UIScreen* FocusNavigator::FocusScreen() const {
  UIManager* manager = UIManager::GetInstance();
  if (!manager) return nullptr;
  UIScreen* top = nullptr;
  for (size_t i = 0; i < manager->GetActiveScreenCount(); ++i) {
    UIScreen* s = manager->GetActiveScreen(i);
    if (!s || !s->IsVisible()) continue;
    if (!top || s->GetSiblingIndex() > top->GetSiblingIndex()) top = s;
  }
  // The run's screen takes the focus only while its controls are away (a panel before the
  // countdown has buttons of its own); in the run the arrows steer.
  if (top && top->gameObject()->name() == ScreenNames::IN_GAME) {
    auto* inGame = dynamic_cast<InGame*>(top);
    engine::ui::RectTransform* controls = inGame ? inGame->GetUIContainer() : nullptr;
    if (!controls || controls->gameObject()->activeSelf()) return nullptr;
  }
  return top;
}

std::vector<engine::ui::Button*> FocusNavigator::Candidates() const {
  std::vector<engine::ui::Button*> all, out;
  if (engine::ui::Canvas* c = overlay.Get()) {
    c->gameObject()->GetComponentsInChildren<engine::ui::Button>(all);
  } else if (UIScreen* s = FocusScreen()) {
    s->gameObject()->GetComponentsInChildren<engine::ui::Button>(all);
  }
  for (engine::ui::Button* b : all) {
    if (Focusable(b)) out.push_back(b);
  }
  return out;
}

engine::ui::Button* FocusNavigator::Pick(const std::vector<engine::ui::Button*>& candidates, Direction d) const {
  engine::ui::Button* from = focused.Get();
  // Without a current focus the direction doesn't matter and the first candidate is taken. Move
  // clears focused to get this.
  if (!from) return candidates.empty() ? nullptr : candidates.front();
  const engine::Vector2 origin = Centre(from);
  const engine::Vector2 axis = d == Direction::UP     ? engine::Vector2{0, 1}
                               : d == Direction::DOWN ? engine::Vector2{0, -1}
                               : d == Direction::LEFT ? engine::Vector2{-1, 0}
                                                      : engine::Vector2{1, 0};
  engine::ui::Button* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (engine::ui::Button* b : candidates) {
    if (b == from) continue;
    const engine::Vector2 delta = Centre(b) - origin;
    const float along = delta.x * axis.x + delta.y * axis.y;
    // Drops buttons behind or level with the current one; the one-unit margin keeps tiny layout
    // differences from counting as a direction.
    if (along <= 1.0f) continue;
    const float across = std::fabs(delta.x * axis.y - delta.y * axis.x);
    // Straight ahead wins over nearer buttons far off to the side.
    const float cost = along + 2.5f * across;
    if (cost < bestCost) {
      bestCost = cost;
      best = b;
    }
  }
  // With nothing in that direction the focus stays where it is instead of wrapping round.
  return best ? best : from;
}

void FocusNavigator::Move(Direction d) {
  std::vector<engine::ui::Button*> candidates = Candidates();
  if (candidates.empty()) return;
  engine::ui::Button* current = focused.Get();
  bool stillThere = false;
  for (engine::ui::Button* b : candidates) stillThere = stillThere || b == current;
  // The first press acts: the focus starts on the screen's safe choice and moves from there.
  if (!stillThere || !visible) ShowFocus(DefaultFocus(candidates));
  autoPlaced = false;
  ShowFocus(Pick(candidates, d));
}

void FocusNavigator::Confirm() {
  engine::ui::Button* b = focused.Get();
  if (!visible || !b || !Focusable(b)) {
    // An overlay's first press only shows where the focus is (a video's skip costs its reward);
    // a screen's presses its safe choice.
    std::vector<engine::ui::Button*> candidates = Candidates();
    ShowFocus(DefaultFocus(candidates));
    if (overlay) return;
    b = focused.Get();
    if (!b) return;
  }
  b->Press();
}

void FocusNavigator::ShowFocus(engine::ui::Button* button) {
  focused = button;
  visible = button != nullptr;
}

void FocusNavigator::PlaceDefaultFocus() {
  ShowFocus(DefaultFocus(Candidates()));
  autoPlaced = visible;
}

void FocusNavigator::Update() {
  const bool keys = Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::DownArrow) ||
                    Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::RightArrow) ||
                    Input::GetKeyDown(KeyCode::GamepadDpadUp) || Input::GetKeyDown(KeyCode::GamepadDpadDown) ||
                    Input::GetKeyDown(KeyCode::GamepadDpadLeft) || Input::GetKeyDown(KeyCode::GamepadDpadRight) ||
                    Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
                    Input::GetKeyDown(KeyCode::GamepadA) || std::fabs(Input::gamepadStick().x) > 0.6f ||
                    std::fabs(Input::gamepadStick().y) > 0.6f;
  if (keys) keyboardUsed = true;
  // Overlays come and go on their own: looked for when a key asks or while keys are in use.
  if (keys || visible || keyboardUsed) {
    engine::ui::Canvas* top = OverlayCanvas();
    if (top != overlay.Get()) {
      overlay = top;
      focused = nullptr;
      visible = false;
      if (keyboardUsed && top) PlaceDefaultFocus();
    }
  }
  UIScreen* screen = overlay ? nullptr : FocusScreen();
  if (!overlay && focusScreen.Get() != screen) {
    // A new screen on top shows no focus to a pointer player; a keyboard player (keys used last,
    // on any screen or in the run) sees it at once on the screen's safe choice.
    focusScreen = screen;
    focused = nullptr;
    visible = false;
    if (keyboardUsed && screen) PlaceDefaultFocus();
  }
  if (!screen && !overlay) return;
  if (Input::touchCount() > 0) {
    visible = false;
    keyboardUsed = false;
  }
  // A screen's buttons may come in after it (a footer's grow in): a focus the player has not moved
  // goes to the safe choice once it is there.
  if (visible && autoPlaced) {
    engine::ui::Button* safe = DefaultFocus(Candidates());
    if (safe && safe != focused.Get()) focused = safe;
  }
  const engine::Vector2 stick = Input::gamepadStick();
  const bool stickNow = std::fabs(stick.x) > 0.6f || std::fabs(stick.y) > 0.6f;
  if (stickNow && !stickHeld) {
    if (std::fabs(stick.x) > std::fabs(stick.y)) {
      Move(stick.x > 0 ? Direction::RIGHT : Direction::LEFT);
    } else {
      Move(stick.y > 0 ? Direction::UP : Direction::DOWN);
    }
  }
  stickHeld = stickNow;
  if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::GamepadDpadUp)) Move(Direction::UP);
  if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::GamepadDpadDown)) Move(Direction::DOWN);
  if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::GamepadDpadLeft)) Move(Direction::LEFT);
  if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::GamepadDpadRight)) Move(Direction::RIGHT);
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
      Input::GetKeyDown(KeyCode::GamepadA)) {
    Confirm();
  }
}

void FocusNavigator::LateUpdate() {
  engine::GameObject* r = ring.Get();
  if (!r) return;
  engine::ui::Button* b = focused.Get();
  // Checked again here because the button may have been disabled, or its screen hidden, since
  // Update chose it.
  const bool show = visible && b && Focusable(b) && (overlay || FocusScreen());
  if (r->activeSelf() != show) r->SetActive(show);
  if (!show) return;
  if (engine::Transform* p = r->transform()->parent()) r->transform()->SetSiblingIndex(p->children().size() - 1);
  engine::ui::Rect rect = b->gameObject()->GetComponent<RectTransform>()->canvasRect();
  auto* rt = r->GetComponent<RectTransform>();
  rt->SetAnchoredPosition({rect.x + rect.width / 2, rect.y + rect.height / 2});
  // The extra 36 units leave 18 on each side: a 380 by 170 button gets a ring of 416 by 206.
  rt->SetSizeDelta({rect.width + 36, rect.height + 36});
  // A gentle pulse so the eye finds it.
  const float pulse = 0.75f + 0.25f * std::sin(engine::Time::unscaledTime() * 6.0f);
  if (auto* image = r->GetComponent<engine::ui::Image>()) image->SetAlpha(pulse);
}

}  // namespace tarvik
