#pragma once
// The run's score: token points plus one point per colliding pair of missiles. Keeps the highscore
// in the persistent store the moment it is beaten.
#include <functional>
#include <vector>

#include "missiles/IMissileScoreObserver.h"
#include "missiles/IScoreObserver.h"
#include "missiles/ITokenScoreObserver.h"
#include "modes/GameModeType.h"

namespace tarvik {

class ScoreManager {
 public:
  static constexpr int MISSLE_COLLISION_SCORE = 1;

  static void AddTokenScore(int score);
  static void AddMissileScore(int score);
  static int GetScore() { return tokenScore + missileScore; }
  static int GetTokenScore() { return tokenScore; }
  static int GetMissileScore() { return missileScore; }
  static int GetLastScore() { return lastScore; }
  static int GetHighscore();
  // Between survival runs. The finished run's score stays in lastScore for the leaderboard.
  static void Reset();
  // Off during campaign missions: their tokens and collisions count for no survival score, level,
  // highscore or leaderboard entry.
  static void SetRecording(bool recording) { recordingEnabled = recording; }
  static bool IsRecording() { return recordingEnabled; }
  // Sends lastScore under the mode the run was played in (the caller's, not whichever mode is
  // current when an asynchronous login answers).
  static void SendToLeaderboard(GameModeType gameModeType);
  // Unlike Reset: no scores at all, no observers, no sender, and nobody told.
  static void ResetForTests();

  // The online layer installs the submission (logged-in check and the web call); until then
  // SendToLeaderboard sends nothing.
  using LeaderboardSender = std::function<void(int lastScore, GameModeType gameModeType)>;
  static void SetLeaderboardSender(LeaderboardSender sender) { leaderboardSender() = std::move(sender); }

  // Observers are added only when absent.
  static void AddScoreObserver(IScoreObserver* o);
  static void RemoveScoreObserver(IScoreObserver* o);
  static void AddTokenScoreObserver(ITokenScoreObserver* o);
  static void RemoveTokenScoreObserver(ITokenScoreObserver* o);
  static void AddMissileScoreObserver(IMissileScoreObserver* o);
  static void RemoveMissileScoreObserver(IMissileScoreObserver* o);

 private:
  static void OnScoreAdded();
  static LeaderboardSender& leaderboardSender();

  static inline bool recordingEnabled = true;
  static inline int tokenScore = 0;
  static inline int missileScore = 0;
  static inline int lastScore = 0;
  static inline std::vector<IScoreObserver*> scoreObservers;
  static inline std::vector<ITokenScoreObserver*> tokenScoreObservers;
  static inline std::vector<IMissileScoreObserver*> missileScoreObservers;
};

}  // namespace tarvik
