/*
 * Holds a spawn point at a fixed offset from its target, and can first push a point that lies
 * within the view out to its edge.
 */
#include "missiles/SpawnPoint.h"

#include "engine/GameObject.h"

namespace tarvik {

void SpawnPoint::SetTarget(engine::Transform* newTarget) {
  target = newTarget;
  // A point at (10, 5) with the target at (2, 1) keeps the offset (8, 4). A null target ends the
  // following and leaves the old offset.
  if (newTarget) positionOffset = transform()->position() - newTarget->position();
}

engine::Vector2 SpawnPoint::GetPosition() const { return transform()->position(); }

// The bounds' width and height are used as right and top coordinates, not as sizes. With a view
// from (-10, -6) to (10, 6) and the camera at (0, 0), a point at (3, 2) moves to (10, 2); it is
// then no longer strictly inside in x, so the second block leaves y alone. A point level with the
// camera in x, such as (0, 2), is moved by the second block, to (0, 6).
void SpawnPoint::Init(engine::Vector2 c, ViewBounds b) {
  engine::Vector2 p = transform()->position();
  if (b.y < p.y && p.y < b.height) {
    if (p.x < c.x && b.x < p.x) {
      p.x = b.x;
    } else if (p.x > c.x && p.x < b.width) {
      p.x = b.width;
    }
  }
  if (b.x < p.x && p.x < b.width) {
    if (p.y < c.y && b.y < p.y) {
      p.y = b.y;
    } else if (p.y > c.y && p.y < b.height) {
      p.y = b.height;
    }
  }
  transform()->SetPosition(p);
}

void SpawnPoint::LateUpdate() {
  // Without a live target the point stays where it last was.
  if (engine::Transform* t = target.Get()) transform()->SetPosition(t->position() + positionOffset);
}

}  // namespace tarvik
