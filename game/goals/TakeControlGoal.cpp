/*
 * Tracks the starts of left and right turns in two separate counters. Each side is capped when
 * progress is read or saved, so extra turns to one side cannot stand in for the other.
 */
#include "goals/TakeControlGoal.h"

#include <algorithm>

#include "core/CustomEvent.h"
#include "persistence/TakeControlGoalSaveData.h"

namespace tarvik {

TakeControlGoal::TakeControlGoal(int id, std::unique_ptr<GoalReward> reward)
    : Goal(id, LocalizationKey, false, GoalType::TakeControl, std::move(reward)) {}

float TakeControlGoal::GetCurrentAmount() const {
  // Seven left and two right turns give 5 + 2 = 7 of 10, not 9; ten left turns alone give 5.
  return static_cast<float>(std::min(turnLeftCount, TurnAsideTotalAmount) + std::min(turnRightCount, TurnAsideTotalAmount));
}

void TakeControlGoal::AddEventListeners() {
  Subscribe(CustomEvent::TURN_LEFT_START);
  Subscribe(CustomEvent::TURN_RIGHT_START);
}

void TakeControlGoal::RemoveEventListeners() {
  Unsubscribe(CustomEvent::TURN_LEFT_START);
  Unsubscribe(CustomEvent::TURN_RIGHT_START);
}

void TakeControlGoal::OnHandleEvent(const std::string& eventName, IEventDispatcher*) {
  if (eventName == CustomEvent::TURN_LEFT_START) {
    ++turnLeftCount;
  } else if (eventName == CustomEvent::TURN_RIGHT_START) {
    ++turnRightCount;
  }
}

std::shared_ptr<GoalSaveData> TakeControlGoal::GetSaveData() const {
  return std::make_shared<TakeControlGoalSaveData>(id, std::min(turnLeftCount, TurnAsideTotalAmount),
                                                   std::min(turnRightCount, TurnAsideTotalAmount));
}

void TakeControlGoal::OnLoad(const GoalSaveData& entry) {
  if (const auto* take = dynamic_cast<const TakeControlGoalSaveData*>(&entry)) {
    // A negative saved count becomes zero; a count above the cap is cut when read. An entry of
    // another kind changes nothing.
    turnLeftCount = std::max(0, take->GetTurnLeftCount());
    turnRightCount = std::max(0, take->GetTurnRightCount());
  }
}

}  // namespace tarvik
