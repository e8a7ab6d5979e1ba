/*
 * Sends each report to three tools through one shared array. Tools() holds the array in use, which
 * can be swapped, while RealTools() owns the real tools; ForEach reads the array afresh for each
 * report, so a swap takes effect from the next one.
 */
#include "services/AnalyticsManager.h"

#include "services/CustomEventAnalyticsTool.h"
#include "services/FirebaseAnalyticsTool.h"
#include "services/GameAnalyticsTool.h"

namespace tarvik {
namespace {

// The tools are built on the first call and then kept, so RestoreTools brings back the same
// objects with their state.
std::array<IAnalyticsTool*, 3> RealTools() {
  static CustomEventAnalyticsTool customEvents;
  static FirebaseAnalyticsTool cloud;
  static GameAnalyticsTool designEvents;
  return {&customEvents, &cloud, &designEvents};
}

std::array<IAnalyticsTool*, 3>& Tools() {
  static std::array<IAnalyticsTool*, 3> tools = RealTools();
  return tools;
}

// Pointers are used unchecked: all three entries must be non-null.
template <class F>
void ForEach(F call) {
  for (IAnalyticsTool* tool : Tools()) call(*tool);
}

}  // namespace

void AnalyticsManager::Init() { ForEach([](IAnalyticsTool& t) { t.Init(); }); }
void AnalyticsManager::OnGameStart(GameModeType m) { ForEach([&](IAnalyticsTool& t) { t.OnGameStart(m); }); }
void AnalyticsManager::OnGameEnd(GameModeType m, int score) { ForEach([&](IAnalyticsTool& t) { t.OnGameEnd(m, score); }); }
void AnalyticsManager::OnRetry() { ForEach([](IAnalyticsTool& t) { t.OnRetry(); }); }
void AnalyticsManager::OnShowLeaderboard() { ForEach([](IAnalyticsTool& t) { t.OnShowLeaderboard(); }); }
void AnalyticsManager::OnPowerUpPurchased(PowerUpType p) { ForEach([&](IAnalyticsTool& t) { t.OnPowerUpPurchased(p); }); }
void AnalyticsManager::OnOpenStore(const std::string& s) { ForEach([&](IAnalyticsTool& t) { t.OnOpenStore(s); }); }
void AnalyticsManager::OnGoalComplete(int id, GoalType g) { ForEach([&](IAnalyticsTool& t) { t.OnGoalComplete(id, g); }); }

const std::array<IAnalyticsTool*, 3>& AnalyticsManager::GetTools() { return Tools(); }
// Copies only the pointers, so the caller's tools must outlive their use here. Init is not called
// on them.
void AnalyticsManager::SetToolsForTests(std::array<IAnalyticsTool*, 3> tools) { Tools() = tools; }
void AnalyticsManager::RestoreTools() { Tools() = RealTools(); }

}  // namespace tarvik
