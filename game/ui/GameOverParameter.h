#pragma once
// The game-over screen's argument: the run's score and the best score at the moment it ended.
#include <cstdint>

#include "UIManagement/IUIScreenParameter.h"

namespace tarvik {

class GameOverParameter : public Com::Quenlow::UI::IUIScreenParameter {
 public:
  GameOverParameter(int32_t score, int32_t bestScore) : score(score), bestScore(bestScore) {}
  int32_t GetScore() const { return score; }
  int32_t GetBestScore() const { return bestScore; }

  // A daily challenge's run: its day, and whether it beat the day's best (the best score is then
  // the day's, this run included).
  void SetDaily(uint32_t day, bool beatDailyBest) {
    dailyDay = day;
    beatBest = beatDailyBest;
  }
  uint32_t GetDailyDay() const { return dailyDay; }
  bool BeatDailyBest() const { return beatBest; }

 private:
  int32_t score;
  int32_t bestScore;
  uint32_t dailyDay = 0;
  bool beatBest = false;
};

}  // namespace tarvik
