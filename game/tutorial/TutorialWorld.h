#pragma once
// Builds the tutorial of the game scene: the manager with its four steps (turn left, turn right,
// token, missile, in that order under it) and their widgets on the in-game screen's controls
// layer, so that they show only while the controls do (not during a countdown or a pause).
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace tarvik {

class MissileTutorialStep;
class TokenTutorialStep;
class TurnLeftStep;
class TurnRightStep;
class TutorialManager;

struct TutorialWorld {
  TutorialManager* manager = nullptr;
  TurnLeftStep* turnLeft = nullptr;
  TurnRightStep* turnRight = nullptr;
  TokenTutorialStep* token = nullptr;
  MissileTutorialStep* missile = nullptr;

  // `widgetsParent`: where the widgets go (the in-game controls layer); null builds the steps
  // without widgets.
  static TutorialWorld Build(engine::Scene& scene, engine::Transform* widgetsParent);
};

}  // namespace tarvik
