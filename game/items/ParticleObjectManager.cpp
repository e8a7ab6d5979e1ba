/*
 * Turns both ends of a flight into canvas points, then into this object's local space, where
 * ShowAt creates the icons as children and starts them. The two Show overloads differ only in how
 * they find the origin. The latest manager constructed is the shared instance.
 */
#include "items/ParticleObjectManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tarvik {
namespace {
ParticleObjectManager* g_instance = nullptr;

engine::Vector2 CanvasOrigin(const engine::ui::RectTransform* r) { return r->localToCanvas().Apply({0.0f, 0.0f}); }
}  // namespace

ParticleObjectManager::ParticleObjectManager() { g_instance = this; }

ParticleObjectManager::~ParticleObjectManager() {
  // An older manager destroyed after a newer one was constructed must not clear the newer one's
  // registration.
  if (g_instance == this) g_instance = nullptr;
}

ParticleObjectManager* ParticleObjectManager::GetInstance() { return g_instance; }

std::vector<ParticleObject*> ParticleObjectManager::Show(const engine::Template<ParticleObject>& t,
                                                         const engine::ui::RectTransform* from,
                                                         const engine::ui::RectTransform* to, int amount, float delayBetween) {
  if (!from || !to) return {};
  return ShowAt(t, CanvasOrigin(from), CanvasOrigin(to), amount, delayBetween);
}

std::vector<ParticleObject*> ParticleObjectManager::Show(const engine::Template<ParticleObject>& t, engine::Vector2 fromWorld,
                                                         const engine::ui::RectTransform* to, int amount, float delayBetween) {
  if (!to) return {};
  engine::Vector2 origin{};
  const engine::Camera* camera = engine::Camera::main();
  const engine::ui::Canvas* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
  if (camera && canvas) {
    const engine::Vector2 v = camera->WorldToViewportPoint(fromWorld);
    // Viewport coordinates are fractions of the screen: (0.5, 0.25) on a 1920 by 1080 canvas
    // becomes (960, 270). Without a camera or canvas the origin stays at (0, 0).
    origin = {v.x * canvas->size().x, v.y * canvas->size().y};
  }
  return ShowAt(t, origin, CanvasOrigin(to), amount, delayBetween);
}

std::vector<ParticleObject*> ParticleObjectManager::ShowAt(const engine::Template<ParticleObject>& t, engine::Vector2 originCanvas,
                                                           engine::Vector2 targetCanvas, int amount, float delayBetween) {
  std::vector<ParticleObject*> created;
  if (amount <= 0 || !t.IsValid()) return created;
  auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
  // Init expects points in the parent's space, and the parent is this object.
  const engine::Vector2 origin = rect ? rect->CanvasToLocal(originCanvas) : originCanvas;
  const engine::Vector2 target = rect ? rect->CanvasToLocal(targetCanvas) : targetCanvas;
  created.reserve(static_cast<size_t>(amount));
  for (int i = 0; i < amount; ++i) {
    ParticleObject* icon = t.Instantiate(transform());
    // A failed creation ends the burst, so the result can be shorter than amount.
    if (!icon) break;
    // With a spacing of 0.1 the delays are 0, 0.1, 0.2 and so on.
    icon->Init(origin, target, static_cast<float>(i) * delayBetween);
    created.push_back(icon);
  }
  return created;
}

}  // namespace tarvik
