/*
 * Keeps the token and missile points of a run as static state and tells three lists of observers
 * about changes. Each accepted addition updates its own counter, then the shared step saves a
 * beaten highscore and announces the total, and last the counter's own observers are told. Reset
 * moves the total into lastScore, which is the value SendToLeaderboard submits, so it has to run
 * before the next run adds points.
 */
#include "missiles/ScoreManager.h"

#include <algorithm>

#include "persistence/PrefsManager.h"

namespace tarvik {
namespace {

// Ignores null and duplicates, so an observer registered twice is still told once. The list holds
// plain pointers and owns nothing: an observer must be removed before it is destroyed.
template <class T>
void AddIfAbsent(std::vector<T*>& list, T* o) {
  if (o && std::find(list.begin(), list.end(), o) == list.end()) list.push_back(o);
}

// Erasing one match is enough because AddIfAbsent lets no duplicate in; an unknown observer
// changes nothing.
template <class T>
void RemoveOne(std::vector<T*>& list, T* o) {
  auto it = std::find(list.begin(), list.end(), o);
  if (it != list.end()) list.erase(it);
}

// First to last by index, re-reading the length at each step, so an observer added or removed
// while the list is told is seen at once.
template <class T, class F>
void Notify(const std::vector<T*>& list, F&& call) {
  for (size_t i = 0; i < list.size(); ++i) call(list[i]);
}

}  // namespace

// A function-local static is built on first use, and returning a reference lets the setter and
// ResetForTests replace the stored sender in place.
ScoreManager::LeaderboardSender& ScoreManager::leaderboardSender() {
  static LeaderboardSender sender;
  return sender;
}

int ScoreManager::GetHighscore() { return PrefsManager::GetHighscore(); }

// Callers raise their counter first, as the total is computed from both counters here. The
// highscore is stored before observers are told, so one that reads it back sees the new value.
void ScoreManager::OnScoreAdded() {
  int score = GetScore();
  if (PrefsManager::GetHighscore() < score) PrefsManager::SaveHighscore(score);
  Notify(scoreObservers, [score](IScoreObserver* o) { o->OnScoreChange(score); });
  lastScore = score;
}

// With 3 token and 2 missile points, adding 5 announces a total of 10 and then a token score of 8.
// Zero, negative or unrecorded points change nothing and notify nobody.
void ScoreManager::AddTokenScore(int score) {
  if (score <= 0 || !recordingEnabled) return;
  tokenScore += score;
  OnScoreAdded();
  int value = tokenScore;
  Notify(tokenScoreObservers, [value](ITokenScoreObserver* o) { o->OnTokenScoreChange(value); });
}

void ScoreManager::AddMissileScore(int score) {
  if (score <= 0 || !recordingEnabled) return;
  missileScore += score;
  OnScoreAdded();
  int value = missileScore;
  Notify(missileScoreObservers, [value](IMissileScoreObserver* o) { o->OnMissileScoreChange(value); });
}

void ScoreManager::Reset() {
  // The run that ends here is what the leaderboard gets, even when it scored nothing.
  lastScore = GetScore();
  // Both counters are cleared before anyone is told, so an observer that asks for the total during
  // its callback gets 0. The stored highscore is not touched.
  tokenScore = 0;
  missileScore = 0;
  Notify(scoreObservers, [](IScoreObserver* o) { o->OnScoreChange(0); });
  Notify(tokenScoreObservers, [](ITokenScoreObserver* o) { o->OnTokenScoreChange(0); });
  Notify(missileScoreObservers, [](IMissileScoreObserver* o) { o->OnMissileScoreChange(0); });
}

void ScoreManager::ResetForTests() {
  recordingEnabled = true;
  tokenScore = 0;
  missileScore = 0;
  lastScore = 0;
  scoreObservers.clear();
  tokenScoreObservers.clear();
  missileScoreObservers.clear();
  leaderboardSender() = nullptr;
}

void ScoreManager::SendToLeaderboard(GameModeType gameModeType) {
  // A run without points is not submitted.
  if (lastScore <= 0) return;
  if (auto& send = leaderboardSender()) send(lastScore, gameModeType);
}

void ScoreManager::AddScoreObserver(IScoreObserver* o) { AddIfAbsent(scoreObservers, o); }
void ScoreManager::RemoveScoreObserver(IScoreObserver* o) { RemoveOne(scoreObservers, o); }
void ScoreManager::AddTokenScoreObserver(ITokenScoreObserver* o) { AddIfAbsent(tokenScoreObservers, o); }
void ScoreManager::RemoveTokenScoreObserver(ITokenScoreObserver* o) { RemoveOne(tokenScoreObservers, o); }
void ScoreManager::AddMissileScoreObserver(IMissileScoreObserver* o) { AddIfAbsent(missileScoreObservers, o); }
void ScoreManager::RemoveMissileScoreObserver(IMissileScoreObserver* o) { RemoveOne(missileScoreObservers, o); }

}  // namespace tarvik
