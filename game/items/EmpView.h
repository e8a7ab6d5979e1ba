#pragma once
// The explosive's shock ring: grows from half size to 30 times in 0.45 s around the aircraft, then
// goes back to its pool.
#include "core/PoolableObject.h"
#include "engine/Math.h"

namespace tarvik {

class EmpView : public PoolableObject {
 public:
  static constexpr const char* POOL_ID = "emp";
  static constexpr float MinScale = 0.5f;
  static constexpr float MaxScale = 30.0f;
  static constexpr float AnimationDuration = 0.45f;

  // At `position` in the world, hung under `parent` keeping that position.
  void Init(engine::Vector2 position, engine::Transform* parent);
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace tarvik
