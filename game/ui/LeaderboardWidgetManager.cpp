/*
 * Loads a leaderboard on Init, keeps it, and turns score changes into at most one current card.
 * Each Init takes a new generation number, and a reply or failure counts only while its number is
 * the awaited one. Both outcomes, Clear and OnDestroy set the awaited number to -1, which no load
 * carries because numbering starts at 1. Until a board has arrived, a score change shows no card.
 */
#include "ui/LeaderboardWidgetManager.h"

#include <utility>

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "modes/GameMode.h"
#include "online/WebAPIManager.h"

namespace tarvik {

void LeaderboardWidgetManager::Init(std::function<void()> complete, std::function<void()> fail) {
  onInitComplete = std::move(complete);
  onInitFail = std::move(fail);
  const int generation = ++loads;
  awaitedLoad = generation;
  GameManager* gm = GameManager::GetInstance();
  const GameMode* mode = gm ? gm->GetGameMode() : nullptr;
  // The reply may come after this manager is gone, so the callbacks hold a handle and look the
  // object up again instead of capturing this.
  engine::Handle<LeaderboardWidgetManager> self(this);
  // A daily run's rival comes from the survival board: the classic board has no daily mode.
  const GameModeType type = mode && mode->GetGameModeType() == GameModeType::CAMPAIGN ? GameModeType::CAMPAIGN
                                                                                       : GameModeType::SURVIVAL;
  WebAPIManager::LoadLeaderboard(
      type,
      [self, generation](const Com::Quenlow::Networking::Response::HTTPResponse& r) {
        if (LeaderboardWidgetManager* m = self.Get()) m->OnLoadComplete(generation, LeaderboardResponse(r));
      },
      [self, generation] {
        if (LeaderboardWidgetManager* m = self.Get()) m->OnLoadFail(generation);
      });
}

void LeaderboardWidgetManager::OnLoadComplete(int generation, LeaderboardResponse response) {
  if (generation != awaitedLoad) return;
  if (!response.IsDecoded()) {
    // The awaited number must still be set here: OnLoadFail makes the same check and would
    // otherwise drop the failure.
    OnLoadFail(generation);
    return;
  }
  awaitedLoad = -1;
  initialized = true;
  leaderboardResponse.emplace(std::move(response));
  // Runs last, so that the callback already finds the manager initialised and can send it a score.
  if (onInitComplete) onInitComplete();
}

void LeaderboardWidgetManager::OnLoadFail(int generation) {
  if (generation != awaitedLoad) return;
  awaitedLoad = -1;
  initializationFailed = true;
  if (onInitFail) onInitFail();
}

void LeaderboardWidgetManager::OnScoreChange(int score) {
  LeaderboardWidget* current = currentLeaderboardWidget.Get();
  // A card stays until the score reaches its own: with a rival at 500, a score of 499 returns
  // here, while 500 hides the card and looks for the next.
  if (current && score < current->GetScore()) return;
  if (current) {
    current->Hide();
    currentLeaderboardWidget = nullptr;
  }
  if (!leaderboardResponse) return;
  const auto& global = leaderboardResponse->GetGlobalItems();
  // From the bottom up: the lowest-ranked player still above the score.
  for (auto it = global.rbegin(); it != global.rend(); ++it) {
    // An equal score counts as passed: with 900, 700 and 500 on the board, a score of 500 skips
    // the last entry and picks 700.
    if (it->GetScore() <= score) continue;
    LeaderboardWidget* card = leaderboardWidgetTemplate.Instantiate(transform());
    card->Init(*it, transform());
    currentLeaderboardWidget = card;
    card->Show();
    return;
  }
}

void LeaderboardWidgetManager::Clear() {
  awaitedLoad = -1;  // a load still under way belongs to the run that ended
  leaderboardResponse.reset();
  if (LeaderboardWidget* current = currentLeaderboardWidget.Get()) current->Hide();
  currentLeaderboardWidget = nullptr;
  initialized = false;
  initializationFailed = false;
}

void LeaderboardWidgetManager::OnDestroy() { awaitedLoad = -1; }

}  // namespace tarvik
