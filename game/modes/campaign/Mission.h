#pragma once
// A mission of a world: its objectives laid out in the sky, reached one after another; the last
// one completes the mission. The mission's scene object (and with it every hazard placed for the
// mission) is active only while the mission is played.
#include <vector>

#include "engine/Behaviour.h"
#include "modes/campaign/IMissionCompleteObserver.h"
#include "modes/campaign/MissionDifficultyLevel.h"
#include "modes/campaign/MissionReward.h"

namespace tarvik {

class MissionObjective;
class World;

class Mission : public engine::Behaviour {
 public:
  // Set in the scene.
  std::vector<MissionReward> rewards;
  std::vector<MissionObjective*> objectives;
  MissionDifficultyLevel difficultyLevel = MissionDifficultyLevel::BEGINNER;

  virtual void Init(World* parentWorld, int missionNumber);
  virtual void Play();
  // 0 to 3 by the time taken; 0 while the mission is not complete.
  virtual int GetStars(float missionDuration) const = 0;
  virtual void Restart();

  int GetMissionNumber() const { return missionNumber; }
  World* GetParentWorld() const { return parentWorld; }
  MissionDifficultyLevel GetDifficultyLevel() const { return difficultyLevel; }
  bool IsComplete() const { return isComplete; }
  const std::vector<MissionReward>& GetRewards() const { return rewards; }
  int GetSoftCurrencyRewards() const;
  MissionObjective* GetCurrentObjective() const { return currentObjective; }
  int GetCurrentObjectiveIndex() const { return currentObjectiveIndex; }

  // Called by the objective just completed: shows the next one, or completes the mission.
  void OnObjectiveComplete();
  void AddMissionCompleteObserver(IMissionCompleteObserver* observer);
  void RemoveMissionCompleteObserver(IMissionCompleteObserver* observer);

 protected:
  std::vector<IMissionCompleteObserver*> missionCompleteObservers;
  MissionObjective* currentObjective = nullptr;
  int currentObjectiveIndex = 0;
  int missionNumber = 0;
  bool isComplete = false;
  World* parentWorld = nullptr;
};

}  // namespace tarvik
