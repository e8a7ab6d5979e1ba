/*
 * Lays a line of fading sprites behind a moving missile. The controller, driven through
 * UpdateTrail, takes a piece from the pool once both a time and a distance threshold are met, and
 * gives it the missile's current pose. From then on the piece runs on its own: activation puts it
 * in the update list, each update lowers its alpha with its remaining life, and at zero it goes
 * back to the pool.
 */
#include "missiles/MissleTrail.h"

#include "core/PoolManager.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/Headless.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "missiles/BaseMissile.h"
#include "missiles/MissileTrailController.h"

namespace tarvik {

// A pooled piece comes back with the state of its last use, so the flag, the life and the alpha
// are all reset here before it joins the update list.
void MissleTrail::OnActivate() {
  PoolableObject::OnActivate();
  destroying = false;
  remainingLifeTime = DEFAULT_LIFE_TIME;
  if (trailSpriteRenderer) trailSpriteRenderer->SetAlpha(1.0f);
  if (UpdateManager* um = UpdateManager::GetInstance()) um->AddUpdatable(this);
}

void MissleTrail::OnDeactivate() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
  PoolableObject::OnDeactivate();
}

// Parents first and sets the pose afterwards, so the position and rotation written last are the
// ones that stand.
void MissleTrail::Init(engine::Vector2 position, float rotation, engine::Transform* parent) {
  transform()->SetParent(parent, true);
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
}

void MissleTrail::OnUpdate() {
  if (destroying) return;
  remainingLifeTime -= engine::Time::deltaTime();
  // Linear fade: with 1.0 s of the 2.5 s left, alpha is 0.4.
  if (trailSpriteRenderer) trailSpriteRenderer->SetAlpha(remainingLifeTime / DEFAULT_LIFE_TIME);
  if (remainingLifeTime <= 0.0f) Destroy();
}

void MissleTrail::Destroy() {
  // Set before the release, so an update that still reaches this piece returns at once and cannot
  // release it twice.
  destroying = true;
  if (PoolManager* pm = PoolManager::GetInstance()) {
    pm->ReleaseToPool(this);
  } else {
    // With no pool to take the piece back, this at least removes it from the update list.
    OnDeactivate();
  }
}

// Both thresholds are read from the missile once, here, so a later change of its speed does not
// alter the delay. A speed of 8 gives 0.008 s between pieces.
MissileTrailController::MissileTrailController(BaseMissile* t)
    : target(t), trailCreationDelay(t->GetMovementSpeed() * 0.001f), minTrailDistance(t->GetTrailTemplateHeight()) {}

void MissileTrailController::UpdateTrail() {
  // The pieces only draw: with nothing drawn, none are laid (each would fade for 2.5 s, hundreds
  // at a time). Nothing else reads them, so the flight is the same either way.
  if (engine::Headless::IsOn()) return;
  trailElapsedTime += engine::Time::deltaTime();
  if (trailElapsedTime < trailCreationDelay) return;
  engine::Vector2 position = target->GetPosition();
  // The first piece needs no distance. While the missile is too close to the last piece, the
  // elapsed time is kept, so the next one is laid as soon as the distance is reached.
  if (!lastTrailPosition || engine::Vector2::Distance(*lastTrailPosition, position) >= minTrailDistance) {
    trailElapsedTime -= trailCreationDelay;
    CreateTrail();
  }
}

void MissileTrailController::CreateTrail() {
  PoolManager* pm = PoolManager::GetInstance();
  if (!pm) return;
  auto* piece = dynamic_cast<MissleTrail*>(pm->GetObjectById(MissleTrail::POOL_ID));
  if (!piece) return;
  engine::Vector2 position = target->GetPosition();
  piece->Init(position, target->GetRotation(), target->GetParent());
  // Recorded only when a piece was really laid; after a failed attempt the distance is still
  // measured from the last visible one.
  lastTrailPosition = position;
}

}  // namespace tarvik
