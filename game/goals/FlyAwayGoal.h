#pragma once
// Fly a distance: measured every frame from the aircraft's position once play has begun.
#include "engine/Math.h"
#include "engine/Object.h"
#include "goals/Goal.h"

namespace tarvik {

class Player;

class FlyAwayGoal : public Goal {
 public:
  static constexpr const char* LocalizationKey = "fly-away";
  static constexpr float DistanceScale = 1.0f;

  FlyAwayGoal(int id, int totalDistance, bool persistent, std::unique_ptr<GoalReward> reward);

  float GetTotalAmount() const override { return totalDistance; }
  // To two decimals, halves to the even neighbour (0.125 -> 0.12, 0.375 -> 0.38).
  float GetCurrentAmount() const override;
  static float RoundToHundredths(float distance);
  void OnUpdate() override;
  bool IsStarted() const { return started; }
  // Both texts show the distance, as the player's language writes numbers.
  std::string GetLocalizedName(const std::string& key, const std::vector<std::string>& parameters) override;
  std::string GetLocalizedDescription(const std::string& key, const std::vector<std::string>& parameters) override;

 protected:
  void OnReset() override;
  void OnInit() override;
  void AddEventListeners() override;
  void RemoveEventListeners() override;
  void OnComplete() override {}
  void OnHandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) override;
  std::shared_ptr<GoalSaveData> GetSaveData() const override;
  void OnLoad(const GoalSaveData& entry) override;

 private:
  engine::Vector2 CurrentPosition() const;

  const float totalDistance;
  float currentDistance = 0.0f;
  engine::Handle<Player> player;
  engine::Vector2 previousPosition{};
  bool started = false;
};

}  // namespace tarvik
