#pragma once
// Base of everything the player should find or fear while it is out of view (tokens, power-ups,
// missiles, mission objectives): each frame it shows a pointer at the view's edge while it is
// off-screen and hides the pointer while it is in view.
#include "core/IUpdatable.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "items/IndicatorType.h"

namespace tarvik {

class Indicator;

class IndicableObject : public engine::Behaviour, public IUpdatable {
 public:
  explicit IndicableObject(uint32_t engineCalls = engine::kNoEngineCalls) : engine::Behaviour(engineCalls) {}
  ~IndicableObject() override;

  // Registers with the update manager; derived kinds that override call the base.
  void Start() override;
  // Unregisters and removes the pointer; derived kinds that override call the base.
  void OnDestroy() override;

  virtual void Show();
  // Deactivates the object and removes its pointer.
  virtual void Hide();
  void OnUpdate() override;
  virtual engine::Color GetIndicatorColor() const = 0;
  virtual IndicatorType GetIndicatorType() const = 0;

  bool IsVisible() const;
  Indicator* GetIndicator() const { return indicator.Get(); }

 protected:
  void UnregisterIndicable();

 private:
  void ShowIndicator();
  void HideIndicator();
  void RemoveIndicator();

  engine::Handle<Indicator> indicator;
  bool indicableRegistered = false;
};

}  // namespace tarvik
