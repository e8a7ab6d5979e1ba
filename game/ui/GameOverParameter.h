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

 private:
  int32_t score;
  int32_t bestScore;
};

}  // namespace tarvik
