/*
 * Seeds a run from the current UTC day, remembers that day, and files the finished score under the
 * remembered day, not the clock's.
 */
#include "modes/DailyGameMode.h"

#include "core/RunSeed.h"
#include "engine/Random.h"
#include "missiles/ScoreManager.h"
#include "modes/DailyChallenge.h"
#include "ui/GameOverParameter.h"

namespace tarvik {

void DailyGameMode::BeginRunStream() {
  RunSeed::BeginRun();
  const uint32_t day = DailyChallenge::Today();
  DailyChallenge::SetRunDay(day);
  engine::Random::InitState(RunSeed::ForDay(day));
}

std::shared_ptr<GameOverParameter> DailyGameMode::MakeGameOverParameter() {
  const uint32_t day = DailyChallenge::GetRunDay();
  const int score = ScoreManager::GetScore();
  // Must come before GetBest below, so the best on the screen already counts this run.
  const bool beat = DailyChallenge::RecordScore(day, score);
  auto p = std::make_shared<GameOverParameter>(score, DailyChallenge::GetBest(day));
  p->SetDaily(day, beat);
  return p;
}

}  // namespace tarvik
