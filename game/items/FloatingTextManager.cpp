#include "items/FloatingTextManager.h"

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

void FloatingTextManager::Present(Request request) {
  ++shownCount;
  lastShown = std::move(request);
}

}  // namespace tarvik
