#pragma once
// The end of a campaign run: won or failed, the stars earned (dropping in one after another), the
// time against the three-star limit and the mission's rewards. From here: the mission list
// (confirm), the same mission again, the worlds (the back button and the back key) or the menu.
#include <string>
#include <vector>

#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "modes/campaign/MissionReward.h"

namespace tarvik {

class EndGameReward;
class MissionStarIcon;

class EndGame : public Com::Quenlow::UI::UIScreen {
 public:
  static constexpr const char* VICTORY_TITLE = "VICTORY!";
  static constexpr const char* FAIL_TITLE = "MISSION FAILED!";

  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;

  void SetTitle(const std::string& text);
  void SetLevelName(const std::string& text);
  void OnConfirmButtonClick();
  void OnRetryButtonClick();
  void OnWorldsButtonClick();
  void OnMenuButtonClick();

  const std::vector<MissionStarIcon*>& GetStars() const { return stars; }
  const std::vector<EndGameReward*>& GetRewardItems() const { return rewardItems; }
  std::string GetLevelNameText() const;
  // The name a reward line shows for `type`.
  static std::string RewardName(MissionRewardType type);

 private:
  void AddReward(const MissionReward& reward, const std::string& note);
  void DestroyRewards();

  std::vector<MissionStarIcon*> stars;
  engine::Handle<engine::ui::Text> titleText, titleInnerText, levelNameText, levelNameInnerText, timeText, limitText,
      confirmText, menuText;
  engine::Handle<engine::Transform> rewardsContainer;
  std::vector<EndGameReward*> rewardItems;
};

}  // namespace tarvik
