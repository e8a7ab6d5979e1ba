/*
 * Finds the transform through the owning object, giving null while unattached.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

}  // namespace engine
