#pragma once
// The daily challenge: a survival run on the day's shared random stream, so every player of a UTC
// day meets the same sky, tokens and missiles. It flies the plain loadout (the chosen aircraft,
// no power-ups from the inventory), so nobody brings more to the day's board than anyone else. A
// run belongs to the day it started, even when it ends after midnight. Its game-over screen shows
// the player's best of that day.
#include "modes/SurvivalGameMode.h"

namespace tarvik {

class DailyGameMode : public SurvivalGameMode {
 public:
  DailyGameMode() : SurvivalGameMode(GameModeType::DAILY) {}

  // The session's run count goes on; the stream is the day's.
  void BeginRunStream() override;

 protected:
  std::shared_ptr<GameOverParameter> MakeGameOverParameter() override;
};

}  // namespace tarvik
