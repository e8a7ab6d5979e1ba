/*
 * Receives the score, looks up the level it has earned and tells the level observers when that is
 * above the current one. A falling score never lowers the level; Restart does.
 */
#pragma once
// The survival level, raised by the score through a fixed table of thresholds.
#include <array>
#include <vector>

#include "missiles/ILevelObserver.h"
#include "missiles/IScoreObserver.h"

namespace tarvik {

class LevelManager : public IScoreObserver {
 public:
  // A level lasts until the score reaches its entry: score 4 gives level 2, since 5 is the first
  // entry above it, and score 5 gives level 3. Entries must stay ascending for this search.
  static constexpr std::array<int, 24> LEVEL_SCORE_TABLE{2,   5,   8,   12,  18,  25,  35,  50,  70,  95,  125, 152,
                                                         187, 222, 262, 302, 347, 392, 442, 492, 552, 622, 702, 802};

  LevelManager();
  ~LevelManager() override;
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  static LevelManager* GetInstance() { return instance; }

  void Init() { SetLevel(1); }
  void Restart() { SetLevel(1); }
  void SetLevel(int level);
  int GetCurrentLevel() const { return currentLevel; }
  static int GetLevelByScore(int score);

  void AddLevelObserver(ILevelObserver* observer);
  void RemoveLevelObserver(ILevelObserver* observer);

  void OnScoreChange(int score) override;
  void OnLevelChange();

 private:
  static inline LevelManager* instance = nullptr;
  // Not owned: an observer has to remove itself before it dies.
  std::vector<ILevelObserver*> observers;
  int currentLevel = 0;
};

}  // namespace tarvik
