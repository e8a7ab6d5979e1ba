/*
 * Walks the objectives in list order. An objective that completes calls OnObjectiveComplete, which
 * shows the next one or, after the last, tells the observers and restarts the mission at once.
 * Init must run before Play, since it links the objectives to the mission and picks the first.
 */
#include "modes/campaign/Mission.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "flight/Player.h"
#include "modes/campaign/MissionObjective.h"

namespace tarvik {

void Mission::Init(World* world, int number) {
  parentWorld = world;
  missionNumber = number;
  isComplete = false;
  currentObjectiveIndex = 0;
  currentObjective = objectives.empty() ? nullptr : objectives.front();
  // Observers are dropped here, so they have to be added after Init.
  missionCompleteObservers.clear();
  Player* player = Player::GetInstance();
  for (MissionObjective* o : objectives) o->Init(this, player);
  gameObject()->SetActive(false);
}

void Mission::Play() {
  gameObject()->SetActive(true);
  if (currentObjective) currentObjective->Show();
}

int Mission::GetSoftCurrencyRewards() const {
  int sum = 0;
  for (const MissionReward& r : rewards) {
    if (r.rewardType == MissionRewardType::SOFT_CURRENCY) sum += r.amount;
  }
  return sum;
}

void Mission::OnObjectiveComplete() {
  const int count = static_cast<int>(objectives.size());
  // With three objectives, indexes 0 and 1 move on and index 2 completes the mission.
  if (currentObjectiveIndex < count - 1) {
    ++currentObjectiveIndex;
    currentObjective = objectives[static_cast<size_t>(currentObjectiveIndex)];
    currentObjective->Show();
    return;
  }
  isComplete = true;
  // Observers run while isComplete is still true, so GetStars can rate the mission; Restart clears
  // the flag right after. Going by index keeps the loop valid if an observer adds another one.
  for (size_t i = 0; i < missionCompleteObservers.size(); ++i) missionCompleteObservers[i]->OnMissionComplete();
  Restart();
}

void Mission::Restart() {
  currentObjectiveIndex = 0;
  isComplete = false;
  currentObjective = objectives.empty() ? nullptr : objectives.front();
  for (MissionObjective* o : objectives) o->Restart();
  // Off the sky until it is played again: its cannons stop, its tiles and launchers go with it.
  gameObject()->SetActive(false);
}

void Mission::AddMissionCompleteObserver(IMissionCompleteObserver* observer) {
  if (observer && std::find(missionCompleteObservers.begin(), missionCompleteObservers.end(), observer) ==
                      missionCompleteObservers.end()) {
    missionCompleteObservers.push_back(observer);
  }
}

void Mission::RemoveMissionCompleteObserver(IMissionCompleteObserver* observer) {
  auto it = std::find(missionCompleteObservers.begin(), missionCompleteObservers.end(), observer);
  if (it != missionCompleteObservers.end()) missionCompleteObservers.erase(it);
}

}  // namespace tarvik
