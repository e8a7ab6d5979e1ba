/*
 * Launches target-following missiles and keeps a list of those whose destruction has not begun.
 * Each missile gets its launcher as controller, and the callback OnMissleDestroyed takes it off
 * the list. The trigger fires its launchers when the aircraft enters and, unless it is
 * single-shot, is armed again when the aircraft leaves.
 */
#include "missiles/MissileLauncher.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "missiles/BaseMissile.h"
#include "missiles/MissileFactory.h"

namespace tarvik {
namespace {

bool IsAircraft(engine::Collider2D& other) {
  // A collider may sit on a child object, so the tag is read from the object that owns the
  // rigidbody, if there is one.
  engine::GameObject* body = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
  return body->CompareTag("Player");
}

}  // namespace

void MissileLauncher::OnInit(engine::Transform* t) {
  Obstacle::OnInit(t);
  missiles.clear();
}

void MissileLauncher::OnObjectiveRestart() {
  // Each destruction reaches OnMissleDestroyed, which shortens the list.
  std::vector<BaseMissile*> launched = missiles;
  for (BaseMissile* m : launched) m->InstantDestroy();
  missiles.clear();
}

void MissileLauncher::Launch() {
  MissileFactory* factory = MissileFactory::GetInstance();
  BaseMissile* missile = factory ? factory->CreateMissile(MissileType::TARGET_FOLLOW) : nullptr;
  if (!missile) return;
  missile->Init(this, target.Get(), transform()->position(), transform());
  missiles.push_back(missile);
}

void MissileLauncher::OnMissleDestroyed(BaseMissile* missile) {
  auto it = std::find(missiles.begin(), missiles.end(), missile);
  // A missile that is not in the list is ignored.
  if (it != missiles.end()) missiles.erase(it);
}

void MissileLauncherTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  // Only the aircraft springs it: a missile or a cannonball crossing the area does not.
  if (triggered || !IsAircraft(other)) return;
  triggered = true;
  for (MissileLauncher* l : launchers) {
    if (l) l->Launch();
  }
}

void MissileLauncherTrigger::OnTriggerExit2D(engine::Collider2D& other) {
  // A single-shot trigger stays sprung after the aircraft leaves, until Awake resets it.
  if (triggered && !singleShot && IsAircraft(other)) triggered = false;
}

}  // namespace tarvik
