#pragma once
// Puts one named screen on view as a player would meet it, for pictures and visual checks: the
// run's screens over a run in progress, the game-over screen with a sample score, the rest over
// the menu.
#include <string>

namespace tarvik {

class ScreenGallery {
 public:
  static constexpr int SAMPLE_SCORE = 57;
  static constexpr int SAMPLE_BEST_SCORE = 1240;
  static constexpr int SAMPLE_STARS = 2;
  static constexpr int SAMPLE_REWARD = 100;
  static constexpr float SAMPLE_MISSION_TIME = 27.4f;
  // Not screens of their own: a campaign mission in flight, and the moment it is won.
  static constexpr const char* CAMPAIGN_IN_GAME = "CampaignInGame";
  static constexpr const char* MISSION_COMPLETED = "MissionCompleted";

  // Views of the goals, by name as screens: the goal panel before a run's countdown, the
  // completion toast during a run, and the game-over panel paying a goal (a preview: nothing is
  // paid or stored).
  static constexpr const char* GOALS_PANEL = "GoalsPanel";
  static constexpr const char* GOAL_COMPLETE = "GoalComplete";
  static constexpr const char* GAME_OVER_GOALS = "GameOverGoals";

  // False (and a message in `error`) for a name that is not a built screen.
  static bool Show(const std::string& screenName, std::string* error = nullptr);
  // The names that show a step of the first-run tutorial over a run.
  static const char* const* TutorialNames(int* count);
};

}  // namespace tarvik
