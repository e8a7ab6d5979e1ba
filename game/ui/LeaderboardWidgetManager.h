#pragma once
// The rival card of a survival run: loads the leaderboard of the current mode when the run's panel
// shows, then, as the score rises, shows the lowest-ranked player still above it. A failed or
// undecodable load leaves it uninitialised and the run goes on without a card; a reply that comes
// after the run was cleared is dropped.
#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "online/LeaderboardResponse.h"
#include "ui/LeaderboardWidget.h"

namespace tarvik {

class LeaderboardWidgetManager : public engine::Behaviour {
 public:
  engine::Template<LeaderboardWidget> leaderboardWidgetTemplate = LeaderboardWidget::MakeTemplate();

  void Init(std::function<void()> onInitComplete, std::function<void()> onInitFail);
  // Also the way tests and the screen gallery hand over a reply without a service.
  void OnLoadComplete(int generation, LeaderboardResponse response);
  void OnLoadFail(int generation);
  int GetAwaitedLoad() const { return awaitedLoad; }

  void OnScoreChange(int score);
  bool IsInitialized() const { return initialized; }
  bool IsInitializationFailed() const { return initializationFailed; }
  void Clear();

  LeaderboardWidget* GetCurrentWidget() const { return currentLeaderboardWidget.Get(); }

  void OnDestroy() override;

 private:
  std::function<void()> onInitComplete;
  std::function<void()> onInitFail;
  std::optional<LeaderboardResponse> leaderboardResponse;
  engine::Handle<LeaderboardWidget> currentLeaderboardWidget;
  bool initialized = false;
  bool initializationFailed = false;
  int loads = 0;
  int awaitedLoad = -1;
};

}  // namespace tarvik
