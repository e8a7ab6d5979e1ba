/*
 * Places one sky tile and works out where its target stands relative to the tile's rectangle. Init
 * has to supply the manager and the target first: without a target IsTargetInside answers false,
 * and without either one OnExitScreen reports nothing. Destroy drops both before the scene object
 * goes.
 */
#include "background/CloudGroup.h"

#include "background/BackgroundManager.h"
#include "engine/GameObject.h"

namespace tarvik {

void CloudGroup::Init(BackgroundManager* newManager, engine::Transform* newTarget, engine::Transform* parent,
                      engine::Vector2 position) {
  manager = newManager;
  target = newTarget;
  transform()->SetParent(parent, false);
  SetPosition(position);
  gameObject()->SetActive(true);
}

bool CloudGroup::IsTargetInside() const {
  const engine::Transform* t = target.Get();
  if (!t) return false;
  const engine::Vector2 g = GetPosition();
  const engine::Vector2 p = t->position();
  return g.x - WIDTH / 2 < p.x && p.x < g.x + WIDTH / 2 && g.y - HEIGHT / 2 < p.y && p.y < g.y + HEIGHT / 2;
}

void CloudGroup::OnExitScreen() {
  const engine::Transform* t = target.Get();
  if (!t || !manager) return;
  const engine::Vector2 g = GetPosition();
  const engine::Vector2 p = t->position();
  // The manager may move this very tile; decide from the positions read before.
  BackgroundManager* m = manager;
  // Each axis picks at most one side. For a tile at (0, 0) and a target at (11, 13), 13 > 12.5
  // sets top and 11 > 10 sets right, so two calls follow.
  const bool top = p.y > g.y + HEIGHT / 2;
  const bool bottom = !top && p.y < g.y - HEIGHT / 2;
  const bool left = p.x < g.x - WIDTH / 2;
  const bool right = !left && p.x > g.x + WIDTH / 2;
  if (top) m->OnTargetLeftByTop();
  if (bottom) m->OnTargetLeftByBottom();
  if (left) m->OnTargetLeftByLeft();
  if (right) m->OnTargetLeftByRight();
}

void CloudGroup::Destroy() {
  target.Reset();
  manager = nullptr;
  engine::Destroy(gameObject());
}

void CloudGroup::Hide() { gameObject()->SetActive(false); }

}  // namespace tarvik
