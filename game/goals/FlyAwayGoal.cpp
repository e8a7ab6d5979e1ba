/*
 * Adds up the length of the flown path, frame by frame, until the total is reached. Measuring
 * begins with the PLAY event, or at once in OnInit when play is already running. Each update
 * compares the aircraft's position with the previous one, so both starting paths first set that
 * position. Progress is saved rounded and checked when loaded.
 */
#include "goals/FlyAwayGoal.h"

#include <cmath>

#include "core/CustomEvent.h"
#include "core/GameManager.h"
#include "engine/text/NumberFormat.h"
#include "flight/Player.h"
#include "modes/GameMode.h"
#include "persistence/FlyAwayGoalSaveData.h"

namespace tarvik {

FlyAwayGoal::FlyAwayGoal(int id, int totalDistance, bool persistent, std::unique_ptr<GoalReward> reward)
    : Goal(id, LocalizationKey, persistent, GoalType::FlyAway, std::move(reward)),
      totalDistance(static_cast<float>(totalDistance)) {}

float FlyAwayGoal::RoundToHundredths(float distance) {
  if (distance == 0.0f) return 0.0f;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(static_cast<double>(distance) * 100.0) / 100.0);
}

// Completion compares this rounded value, so 99.996 counts as 100. The running sum stays
// unrounded.
float FlyAwayGoal::GetCurrentAmount() const { return RoundToHundredths(currentDistance); }

// Without a player the last position is returned, so the next step adds zero distance.
engine::Vector2 FlyAwayGoal::CurrentPosition() const {
  Player* p = player.Get();
  engine::Transform* placement = p ? p->GetPlacement() : nullptr;
  return placement ? placement->position() : previousPosition;
}

void FlyAwayGoal::OnUpdate() {
  // Checked before measuring, so a distance reached in one update completes the goal in the next.
  if (IsComplete()) {
    Complete();
    return;
  }
  engine::Vector2 position = CurrentPosition();
  // A step from (0, 0) to (3, 4) adds 5. Before the start only the position is followed.
  if (started) currentDistance += engine::Vector2::Distance(position, previousPosition) * DistanceScale;
  previousPosition = position;
}

void FlyAwayGoal::OnReset() {
  player = nullptr;
  previousPosition = {};
  currentDistance = 0.0f;
  started = false;
}

void FlyAwayGoal::OnInit() {
  player = Player::GetInstance();
  previousPosition = CurrentPosition();
  // A persistent goal keeps its distance, not the last run's measuring: the countdown's flight
  // of this run does not count.
  started = false;
  GameManager* game = GameManager::GetInstance();
  GameMode* mode = game ? game->GetGameMode() : nullptr;
  if (mode && mode->IsPlaying()) {
    started = true;
    // Goal::Init has just subscribed; a goal set up during play starts here and no longer needs
    // the event.
    Unsubscribe(CustomEvent::PLAY);
  }
}

void FlyAwayGoal::AddEventListeners() { Subscribe(CustomEvent::PLAY); }
void FlyAwayGoal::RemoveEventListeners() { Unsubscribe(CustomEvent::PLAY); }

void FlyAwayGoal::OnHandleEvent(const std::string& eventName, IEventDispatcher*) {
  if (eventName != CustomEvent::PLAY) return;
  started = true;
  // Measuring starts from here, leaving out movement since the last update.
  previousPosition = CurrentPosition();
  Unsubscribe(CustomEvent::PLAY);
}

std::shared_ptr<GoalSaveData> FlyAwayGoal::GetSaveData() const {
  return std::make_shared<FlyAwayGoalSaveData>(id, GetCurrentAmount(), type);
}

void FlyAwayGoal::OnLoad(const GoalSaveData& entry) {
  if (const auto* fly = dynamic_cast<const FlyAwayGoalSaveData*>(&entry)) {
    float d = fly->GetCurrentDistance();
    // NaN would never compare as complete and infinity would complete at once, so both, like
    // negative values, become 0.
    currentDistance = std::isfinite(d) && d > 0.0f ? d : 0.0f;
  }
}

std::string FlyAwayGoal::GetLocalizedName(const std::string& key, const std::vector<std::string>&) {
  // The caller's parameters are ignored; the distance takes their place in the text.
  return Goal::GetLocalizedName(key, {engine::NumberFormat::Decimal(totalDistance)});
}

std::string FlyAwayGoal::GetLocalizedDescription(const std::string& key, const std::vector<std::string>&) {
  return Goal::GetLocalizedDescription(key, {engine::NumberFormat::Decimal(totalDistance)});
}

}  // namespace tarvik
