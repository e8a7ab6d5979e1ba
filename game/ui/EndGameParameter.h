#pragma once
// The campaign end screen's argument: won or lost, the stars earned, the mission's rewards, which
// mission it was and how long it took, and whether the rewards were paid by this run (only a
// mission's first win pays).
#include <string>
#include <vector>

#include "UIManagement/IUIScreenParameter.h"
#include "modes/campaign/MissionReward.h"

namespace tarvik {

class EndGameParameter : public Com::Quenlow::UI::IUIScreenParameter {
 public:
  EndGameParameter(bool victory, int starsQuantity, std::vector<MissionReward> rewards)
      : victory(victory), starsQuantity(starsQuantity), rewards(std::move(rewards)) {}
  bool IsVictory() const { return victory; }
  int GetStarsQuantity() const { return starsQuantity; }
  const std::vector<MissionReward>& GetRewards() const { return rewards; }

  // The language key of the world's name, the mission's number, the time taken (seconds).
  std::string worldName;
  int missionNumber = 0;
  float missionTime = 0.0f;
  bool rewardsPaid = false;
  // Coins of goals completed in the run, paid as it ended.
  int goalCoins = 0;

 private:
  bool victory;
  int starsQuantity;
  std::vector<MissionReward> rewards;
};

}  // namespace tarvik
