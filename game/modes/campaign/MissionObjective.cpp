#include "modes/campaign/MissionObjective.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/Player.h"
#include "missiles/Obstacle.h"
#include "modes/campaign/Mission.h"

namespace tarvik {

void MissionObjective::Init(Mission* owner, Player* player) {
  isComplete = false;
  mission = owner;
  engine::Transform* target = player ? player->GetPlacement() : nullptr;
  for (Obstacle* o : obstacles) o->OnInit(target);
  Hide();
}

bool MissionObjective::Complete() {
  // A passed gate stays in the sky: flying through it again, or through an objective that is not
  // the current one, must not move the mission on.
  if (isComplete || !mission || mission->GetCurrentObjective() != this) return false;
  isComplete = true;
  mission->OnObjectiveComplete();
  for (Obstacle* o : obstacles) o->OnObjectiveComplete();
  OnComplete();
  return true;
}

void MissionObjective::Restart() {
  isComplete = false;
  for (Obstacle* o : obstacles) o->OnObjectiveRestart();
  Hide();
}

engine::Vector2 MissionObjective::GetPosition() const { return transform()->position(); }

void MissionObjective::Show() {
  IndicableObject::Show();
  for (Obstacle* o : obstacles) o->OnObjectiveStart();
}

void MissionObjective::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* body = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
  if (body->CompareTag("Player")) OnPlayerContact();
}

}  // namespace tarvik
