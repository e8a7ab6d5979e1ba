#include "app/UiFinger.h"

#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tarvik::app {
namespace {

engine::ui::Button* FirstButton(engine::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  std::vector<engine::ui::Button*> buttons;
  object->GetComponentsInChildren(buttons, false);
  for (engine::ui::Button* b : buttons) {
    if (b->isActiveAndEnabled() && b->interactable()) return b;
  }
  return nullptr;
}

// Below an object shown in the hierarchy, a child is shown when it is active itself: the walk asks
// each object only that (asking each about the whole way up was half of what the autopilot's
// search for a button to tap cost, on every frame).
engine::GameObject* FindNamedBelowShown(engine::Transform* object, const std::string& name) {
  if (object->gameObject()->name() == name) return object->gameObject();
  for (engine::Transform* child : object->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    if (engine::GameObject* found = FindNamedBelowShown(child, name)) return found;
  }
  return nullptr;
}

engine::GameObject* FindNamed(engine::Transform* root, const std::string& name) {
  if (!root || !root->gameObject()->activeInHierarchy()) return nullptr;
  return FindNamedBelowShown(root, name);
}

engine::ui::Canvas* CanvasOf(engine::GameObject* object) {
  for (engine::Transform* t = object->transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<engine::ui::Canvas>()) return c;
  }
  return nullptr;
}

}  // namespace

engine::ui::Button* UiFinger::FindButton(const std::string& screenName, const std::string& objectName) {
  Com::Quenlow::UI::UIScreen* screen = Com::Quenlow::UI::UIManager::GetScreenByName(screenName);
  if (!screen || !screen->IsVisible()) return nullptr;
  return FirstButton(FindNamed(screen->transform(), objectName));
}

engine::ui::Button* UiFinger::FindButtonAnywhere(const std::string& objectName) {
  for (engine::ui::Canvas* canvas : engine::ui::Canvas::ActiveCanvases()) {
    // A canvas where the name is absent, or has no usable button, is passed over for the next.
    if (engine::ui::Button* b = FirstButton(FindNamed(canvas->transform(), objectName))) return b;
  }
  return nullptr;
}

bool UiFinger::TapPoint(engine::ui::Button* button, engine::Vector2& out) {
  if (!button) return false;
  auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
  engine::ui::Canvas* canvas = CanvasOf(button->gameObject());
  if (!rect || !canvas) return false;
  const engine::ui::Rect r = rect->canvasRect();
  // The centre in canvas units, converted to the screen: a rect at (100, 40) sized 200 by 60 gives
  // (200, 70). `out` is written even if the cover test below then fails.
  out = canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  // Only a tap that reaches this button (or a part of it) counts: a popup over it takes the tap.
  engine::ui::Graphic* hit = canvas->Raycast(out);
  // The raycast may hit a label or icon inside the button, so the walk goes up through the parents
  // until it meets the button. No hit at all gives false.
  for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
    if (t == button->transform()) return true;
  }
  return false;
}

bool UiFinger::Tap(engine::ui::Button* button) {
  if (IsBusy()) return false;
  engine::Vector2 at;
  if (!TapPoint(button, at)) return false;
  // The point is fixed now, so press and release land on the same spot even if the button moves in
  // between.
  point = at;
  pending = true;
  return true;
}

void UiFinger::BeforeFrame() {
  // The release is tested first and each call sends at most one event, so a press lasts until the
  // next call. `taps` goes up on the release and counts finished taps, whatever the button did
  // with them.
  if (down) {
    engine::Input::PointerUp(POINTER_ID, point);
    down = false;
    ++taps;
  } else if (pending) {
    engine::Input::PointerDown(POINTER_ID, point);
    pending = false;
    down = true;
  }
}

}  // namespace tarvik::app
