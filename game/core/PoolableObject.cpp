/*
 * Moves a pooled copy between in use and idle.
 */
#include "core/PoolableObject.h"

#include "core/PoolManager.h"
#include "engine/GameObject.h"

namespace tarvik {

void PoolableObject::Awake() { gameObject()->SetHideInHierarchy(true); }

void PoolableObject::OnActivate() {
  available = false;
  gameObject()->SetActive(true);
}

void PoolableObject::OnDeactivate() {
  gameObject()->SetActive(false);
  available = true;
  // Comes after the flag, because GetObjectById checks IsAvailable on a marked copy.
  if (PoolManager* pools = PoolManager::GetInstance()) pools->NoteIdle(this);
}

}  // namespace tarvik
