#pragma once
// Runs the first-run tutorial: at every run's start it re-arms its steps (every step under its
// scene object, in hierarchy order) and then updates the steps that play, each frame the game is
// not paused. At the run's end it stops whatever still waits or plays.
#include <string>
#include <vector>

#include "core/IUpdatable.h"
#include "engine/Behaviour.h"

namespace tarvik {

class TutorialStep;

class TutorialManager : public engine::Behaviour, public IUpdatable {
 public:
  ~TutorialManager() override;

  static TutorialManager* GetInstance() { return instance; }

  void Awake() override;
  void OnDestroy() override;

  // The start of a run: fresh list of current steps, the update registration, the key check, and
  // every step re-armed (a step still going from a run that never ended stops first).
  void Init();
  void Play(TutorialStep* step);
  void OnUpdate() override;
  // The end of a run: every step stops listening and puts back what it switched off on screen.
  void Stop();

  const std::vector<TutorialStep*>& GetTutorialSteps() const { return tutorialSteps; }
  const std::vector<TutorialStep*>& GetCurrentSteps() const { return currentSteps; }
  TutorialStep* FindStep(const std::string& uniqueKey) const;
  // Every step stored as done.
  bool IsComplete() const;
  // What this run did with the tutorial: the keys of the steps completed and failed in it.
  const std::vector<std::string>& GetCompletedInRun() const { return completedInRun; }
  const std::vector<std::string>& GetFailedInRun() const { return failedInRun; }

  // Pictures of one step: until the next Stop, the steps before `uniqueKey` pass as if done
  // (nothing is stored), the step's instructions stay up, and with `holdControl` the player
  // holds the step's control from its start. False for a key no step has.
  bool Preview(const std::string& uniqueKey, bool holdControl);
  bool IsPassedForPreview(const std::string& uniqueKey) const;
  bool IsPreviewing(const std::string& uniqueKey) const { return !previewKey.empty() && uniqueKey == previewKey; }
  bool HoldsInstructions() const { return !previewKey.empty(); }
  bool HoldsControlFor(const std::string& uniqueKey) const { return previewHold && uniqueKey == previewKey; }

 private:
  static TutorialManager* instance;

  std::vector<TutorialStep*> tutorialSteps;
  std::vector<TutorialStep*> currentSteps;
  std::vector<std::string> completedInRun;
  std::vector<std::string> failedInRun;
  std::vector<std::string> previewPassed;
  std::string previewKey;
  bool previewHold = false;
  bool registered = false;
};

}  // namespace tarvik
