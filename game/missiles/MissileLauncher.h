#pragma once
// Campaign launchers: a stationary obstacle that fires one homing missile when its objective
// becomes the current one and again whenever its trigger area is entered. A restart of the
// objective removes the missiles it launched.
#include <vector>

#include "missiles/IMissileController.h"
#include "missiles/Obstacle.h"

namespace tarvik {

class BaseMissile;

class MissileLauncher : public Obstacle, public IMissileController {
 public:
  void OnInit(engine::Transform* target) override;
  void OnObjectiveStart() override { Launch(); }
  void OnObjectiveComplete() override {}
  void OnObjectiveRestart() override;
  void Launch();
  void OnMissleDestroyed(BaseMissile* missile) override;
  const std::vector<BaseMissile*>& GetMissiles() const { return missiles; }

 private:
  std::vector<BaseMissile*> missiles;
};

class MissileLauncherTrigger : public engine::Behaviour {
 public:
  // Set in the scene.
  std::vector<MissileLauncher*> launchers;
  bool singleShot = false;

  void Awake() override { triggered = false; }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  bool IsTriggered() const { return triggered; }

 private:
  bool triggered = false;
};

}  // namespace tarvik
