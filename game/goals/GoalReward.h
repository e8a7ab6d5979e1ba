#pragma once
// What a goal pays when it is completed.
#include <optional>
#include <string>

namespace tarvik {

enum class GoalRewardType : int { SoftCurrency = 1 };

// The member name ("SoftCurrency"); a value outside the enumeration gives its number.
std::string GoalRewardTypeName(GoalRewardType type);

class GoalReward {
 public:
  virtual ~GoalReward() = default;
  int GetAmount() const { return amount; }
  GoalRewardType GetRewardType() const { return rewardType; }
  // Pays the reward.
  virtual void Claim() = 0;

 protected:
  GoalReward(int amount, GoalRewardType rewardType) : amount(amount), rewardType(rewardType) {}
  const int amount;
  const GoalRewardType rewardType;
};

class SoftCurrencyGoalReward : public GoalReward {
 public:
  explicit SoftCurrencyGoalReward(int amount) : GoalReward(amount, GoalRewardType::SoftCurrency) {}
  // Coins into the wallet (stored at once, wallet observers told).
  void Claim() override;
};

class GoalRewardExtension {
 public:
  static constexpr const char* ICON_PATH = "Sprites/Goals/Rewards/";
  // The sprite of a reward type: the one at ICON_PATH + type name when the game ships it under
  // that name, else the game's own icon for the reward (the coin for SoftCurrency). None, with the
  // path logged, when neither exists.
  static std::optional<std::string> GetIcon(GoalRewardType type);
};

}  // namespace tarvik
