/*
 * Runs one growth of the ring per activation: OnActivate starts the scale tween, whose completion
 * hands the ring back to the pool, while Init only places it.
 */
#include "items/EmpView.h"

#include "core/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace tarvik {

void EmpView::Init(engine::Vector2 position, engine::Transform* parent) {
  transform()->SetPosition(position);
  transform()->SetParent(parent, true);
}

void EmpView::OnActivate() {
  PoolableObject::OnActivate();
  engine::Tween::Cancel(gameObject());
  transform()->SetLocalScale(MinScale);  // the tween takes over from its first update
  engine::Tween::Scale(gameObject(), MaxScale, AnimationDuration)
      .SetFrom(engine::Vector2{MinScale, MinScale})
      .SetEase(engine::Ease::OutQuad)
      .SetOnComplete([this] {
        if (PoolManager* pools = PoolManager::GetInstance()) pools->ReleaseToPool(this);
      });
}

void EmpView::OnDeactivate() {
  // A ring deactivated before it is fully grown must not keep a tween whose completion would
  // release it again.
  engine::Tween::Cancel(gameObject());
  PoolableObject::OnDeactivate();
}

}  // namespace tarvik
