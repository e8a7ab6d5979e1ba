/*
 * Instantiates a pool's template and hides the copy in the hierarchy.
 */
#include "core/PoolableObjectConfig.h"

namespace tarvik {

PoolableObject* PoolableObjectConfig::CreateObject(bool disableObject, engine::Transform* parent) const {
  PoolableObject* object = poolableObjectTemplate.Instantiate(parent);
  if (!object) return nullptr;
  object->gameObject()->SetHideInHierarchy(true);
  // `available` already starts true; this also switches the object off.
  if (disableObject) object->OnDeactivate();
  return object;
}

}  // namespace tarvik
