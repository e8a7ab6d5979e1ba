#pragma once
// One step of a mission, placed in the sky: shown (with its edge pointer) while it is the current
// objective, completed by flying through it. It tells its obstacles when it starts, completes and
// is reset. Only the current objective, not yet complete, can complete, and only once.
#include <vector>

#include "items/IndicableObject.h"

namespace engine {
class Collider2D;
}

namespace tarvik {

class Mission;
class Obstacle;
class Player;

class MissionObjective : public IndicableObject {
 public:
  static constexpr engine::Color OBJECTIVE_COLOR{0.0862f, 0.713f, 0.917f, 1.0f};

  // Set in the scene.
  std::vector<Obstacle*> obstacles;

  void Init(Mission* owner, Player* player);
  bool IsComplete() const { return isComplete; }
  // Completes the objective when it is its mission's current one and not complete yet; false
  // (nothing done) otherwise.
  bool Complete();
  void Restart();
  engine::Vector2 GetPosition() const;
  Mission* GetMission() const { return mission; }

  // Shown as the current objective: its obstacles start (launchers fire).
  void Show() override;
  IndicatorType GetIndicatorType() const override { return IndicatorType::POINTER; }
  engine::Color GetIndicatorColor() const override { return OBJECTIVE_COLOR; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  virtual void OnComplete() = 0;
  // The aircraft flew into the objective.
  virtual void OnPlayerContact() = 0;

 private:
  Mission* mission = nullptr;
  bool isComplete = false;
};

}  // namespace tarvik
