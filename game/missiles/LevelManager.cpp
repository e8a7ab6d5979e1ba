#include "missiles/LevelManager.h"

#include <algorithm>

namespace tarvik {

LevelManager::LevelManager() { instance = this; }

LevelManager::~LevelManager() {
  if (instance == this) instance = nullptr;
}

int LevelManager::GetLevelByScore(int score) {
  for (size_t i = 0; i < LEVEL_SCORE_TABLE.size(); ++i) {
    if (LEVEL_SCORE_TABLE[i] > score) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(LEVEL_SCORE_TABLE.size()) + 2;
}

void LevelManager::SetLevel(int level) {
  // The table's length is the bound, so the survival level tops out at 23.
  if (level < 1 || level >= static_cast<int>(LEVEL_SCORE_TABLE.size()) || level == currentLevel) return;
  currentLevel = level;
  OnLevelChange();
}

void LevelManager::OnScoreChange(int score) {
  if (score <= 0) return;
  int level = GetLevelByScore(score);
  if (currentLevel < level) {
    SetLevel(level);
    OnLevelChange();
  }
}

void LevelManager::OnLevelChange() {
  // By index, re-reading the length: an observer may join or leave the list while being told.
  for (size_t i = 0; i < observers.size(); ++i) observers[i]->OnLevelChange(currentLevel);
}

void LevelManager::AddLevelObserver(ILevelObserver* observer) {
  if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end()) observers.push_back(observer);
}

void LevelManager::RemoveLevelObserver(ILevelObserver* observer) {
  auto it = std::find(observers.begin(), observers.end(), observer);
  if (it != observers.end()) observers.erase(it);
}

}  // namespace tarvik
