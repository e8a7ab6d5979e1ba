/*
 * Fires homing missiles and tracks those in flight. Launch passes the launcher to the missile as
 * its controller, and the missile's report through OnMissleDestroyed takes it off the list again.
 */
#include "missiles/MissileLauncher.h"

#include <algorithm>

#include "missiles/BaseMissile.h"
#include "missiles/MissileFactory.h"

namespace tarvik {

void MissileLauncher::OnInit(engine::Transform* t) {
  Obstacle::OnInit(t);
  // Forgets missiles of an earlier start without destroying them; their later reports find no
  // entry and are ignored.
  missiles.clear();
  Launch();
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
  if (it != missiles.end()) missiles.erase(it);
}

void MissileLauncherTrigger::OnTriggerEnter2D(engine::Collider2D&) {
  // Further contacts are ignored until an exit re-arms the trigger. A single-shot trigger is not
  // re-armed by an exit.
  if (triggered) return;
  triggered = true;
  for (MissileLauncher* l : launchers) {
    if (l) l->Launch();
  }
}

void MissileLauncherTrigger::OnTriggerExit2D(engine::Collider2D&) {
  if (triggered && !singleShot) triggered = false;
}

}  // namespace tarvik
