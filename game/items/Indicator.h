#pragma once
// The pointer at the view's edge for something out of view: after every per-frame update it turns
// towards its target and sits at the nearest point inside the view's HUD-free bounds.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "items/IndicatorTypeSprite.h"

namespace engine::render {
class SpriteRenderer;
}

namespace tarvik {

class Indicator : public engine::Behaviour {
 public:
  Indicator() : engine::Behaviour(engine::kEngineLateUpdate) {}

  // Set in the template.
  std::vector<IndicatorTypeSprite> indicatorTypeSprites;
  engine::render::SpriteRenderer* spriteRenderer = nullptr;

  void Init(IndicatorType type, engine::Transform* parent);
  void SetType(IndicatorType type);
  IndicatorType GetType() const { return indicatorType; }
  void SetTarget(engine::Transform* placement) { target = placement; }
  engine::Transform* GetTarget() const { return target.Get(); }
  void SetColor(engine::Color colour);
  virtual void Show();
  void Hide();
  bool IsVisible() const;
  void Destroy();

  void LateUpdate() override;

 private:
  void ChooseSprite();

  engine::Handle<engine::Transform> target;
  IndicatorType indicatorType = IndicatorType::POINTER;
};

}  // namespace tarvik
