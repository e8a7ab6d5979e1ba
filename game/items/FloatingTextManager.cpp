/*
 * Turns each request for a text into a placed, animated copy and recycles the copies. The Show
 * overloads fill in white and MEDIUM where the caller gave none, and they and ShowInsideCanvas
 * meet in Present, which counts the request, takes a copy and starts it. A finished copy comes
 * back through its callback to Return, which switches it off and puts it on the idle list for
 * Take. The second list, of all copies, serves only to count the active ones.
 */
#include "items/FloatingTextManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tarvik {
namespace {
FloatingTextManager* g_instance = nullptr;
}

FloatingTextManager::FloatingTextManager() { g_instance = this; }

FloatingTextManager::~FloatingTextManager() {
  if (g_instance == this) g_instance = nullptr;
}

FloatingTextManager* FloatingTextManager::GetInstance() { return g_instance; }

void FloatingTextManager::Show(const std::string& text, engine::Vector2 p, AnimationType a) {
  Show(text, p, engine::Color::White(), FontSize::MEDIUM, a);
}

void FloatingTextManager::Show(const std::string& text, engine::Vector2 p, engine::Color c, AnimationType a) {
  Show(text, p, c, FontSize::MEDIUM, a);
}

void FloatingTextManager::Show(const std::string& text, engine::Vector2 p, FontSize s, AnimationType a) {
  Show(text, p, engine::Color::White(), s, a);
}

void FloatingTextManager::Show(const std::string& text, engine::Vector2 p, engine::Color c, FontSize s, AnimationType a) {
  Present({text, p, c, s, a, false});
}

// An element at (10, 20) in a parent at (100, 50) directly below the canvas gives (110, 70). A
// null origin returns before Present, so that request is not counted.
void FloatingTextManager::ShowInsideCanvas(const std::string& text, const engine::ui::RectTransform* origin, engine::Color c,
                                           FontSize s, AnimationType a) {
  if (!origin) return;
  engine::Vector2 position = origin->anchoredPosition();
  for (const engine::ui::RectTransform* r = origin->parentRect(); r; r = r->parentRect()) {
    if (r->gameObject()->GetComponent<engine::ui::Canvas>()) break;  // the root canvas is not added
    position += r->anchoredPosition();
  }
  Present({text, position, c, s, a, true});
}

engine::ui::RectTransform* FloatingTextManager::Rect() const { return gameObject()->GetComponent<engine::ui::RectTransform>(); }

// A viewport point of (0.5, 0.25) on a 1000 by 500 canvas becomes (500, 125), which the rectangle
// then converts to its own coordinates. If the camera, rectangle or canvas is missing, the world
// position comes back unconverted.
engine::Vector2 FloatingTextManager::WorldToLocal(engine::Vector2 worldPosition) const {
  const engine::Camera* camera = gameCamera ? gameCamera : engine::Camera::main();
  engine::ui::RectTransform* rect = Rect();
  engine::ui::Canvas* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
  if (!camera || !rect || !canvas) return worldPosition;
  // Viewport fractions of the camera are fractions of the canvas, which covers the whole screen.
  const engine::Vector2 viewport = camera->WorldToViewportPoint(worldPosition);
  const engine::Vector2 size = canvas->size();
  return rect->CanvasToLocal({viewport.x * size.x, viewport.y * size.y});
}

int FloatingTextManager::ActiveCount() const {
  int n = 0;
  for (const auto& h : all) {
    if (FloatingText* t = h.Get(); t && t->gameObject()->activeSelf()) ++n;
  }
  return n;
}

// Reuses the most recently returned copy. Idle entries whose text has since been destroyed are
// dropped on the way, and a new copy is made only when none is left.
FloatingText* FloatingTextManager::Take() {
  while (!idle.empty()) {
    FloatingText* t = idle.back().Get();
    idle.pop_back();
    if (t) {
      t->gameObject()->SetActive(true);
      return t;
    }
  }
  FloatingText* t = floatingTextTemplate.Instantiate(transform());
  if (!t) return nullptr;
  ++created;
  // Dropping dead handles whenever a copy is added keeps the list from growing with texts that no
  // longer exist.
  std::erase_if(all, [](const engine::Handle<FloatingText>& h) { return !h; });
  all.emplace_back(t);
  t->SetOnFinished([this](FloatingText* done) { Return(done); });
  return t;
}

void FloatingTextManager::Return(FloatingText* text) {
  text->gameObject()->SetActive(false);
  idle.emplace_back(text);
}

void FloatingTextManager::Prewarm(int count) {
  if (!floatingTextTemplate.IsValid()) return;
  idle.reserve(idle.size() + static_cast<size_t>(count));
  all.reserve(all.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    FloatingText* t = floatingTextTemplate.Instantiate(transform());
    if (!t) return;
    ++created;
    all.emplace_back(t);
    t->SetOnFinished([this](FloatingText* done) { Return(done); });
    // Return is the same path a finished text takes, so a prewarmed copy is inactive and idle like
    // any other.
    Return(t);
  }
}

void FloatingTextManager::Present(Request request) {
  ++shownCount;
  if (floatingTextTemplate.IsValid()) {
    if (FloatingText* t = Take()) {
      const engine::Vector2 at = request.insideCanvas ? request.position : WorldToLocal(request.position);
      t->Init(request.text, at, request.colour, request.fontSize, transform(), request.animationType);
    }
  }
  // The move comes last because the code above still reads the request.
  lastShown = std::move(request);
}

}  // namespace tarvik
