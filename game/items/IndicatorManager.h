#pragma once
// Makes the edge pointers from the scene's indicator template, under one container.
#include "engine/Behaviour.h"
#include "engine/Template.h"
#include "items/IndicatorType.h"

namespace tarvik {

class Indicator;

class IndicatorManager : public engine::Behaviour {
 public:
  IndicatorManager();
  ~IndicatorManager() override;
  static IndicatorManager* GetInstance();

  // Set in the scene.
  engine::Template<Indicator> indicatorTemplate;
  engine::Transform* indicatorsContainer = nullptr;

  // A new pointer of that kind, or null without a template.
  Indicator* CreateIndicatorByType(IndicatorType type);
};

}  // namespace tarvik
