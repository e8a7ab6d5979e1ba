#pragma once
// What "GameOver" is shown with: the run's score and the best score at the defeat.
#include "UIManagement/IUIScreenParameter.h"

namespace tarvik {

class GameOverParameter : public Com::Quenlow::UI::IUIScreenParameter {
 public:
  GameOverParameter(int score, int bestScore) : score(score), bestScore(bestScore) {}

  int GetScore() const { return score; }
  int GetBestScore() const { return bestScore; }

 private:
  int score;
  int bestScore;
};

}  // namespace tarvik
