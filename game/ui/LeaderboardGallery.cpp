/*
 * Puts sample data on the real screens by playing the part of the service. Show clears the
 * screens, opens the wanted one so that it starts a load of its own, and then calls that screen's
 * reply handler with a generated body and the generation it awaits. The handler ends the wait, so
 * the real reply, should one come, no longer matches and is dropped.
 */
#include "ui/LeaderboardGallery.h"

#include <nlohmann/json.hpp>

#include "UIManagement/UIManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "missiles/ScoreManager.h"
#include "ui/InGame.h"
#include "ui/Leaderboard.h"
#include "ui/ScreenNames.h"

namespace tarvik {

using Com::Quenlow::Networking::Response::HTTPResponse;
using Com::Quenlow::UI::UIManager;

namespace {

// Both Handles and Names read this table. A new entry also needs its branch in Show, where a name
// without one ends up as the full classic list.
constexpr const char* kNames[] = {"Leaderboard",       "Leaderboard:empty",    "Leaderboard:loading", "Leaderboard:error",
                                  "InGame:rival",      "Leaderboard:verified", "Leaderboard:daily"};

// Needs an existing manager, which Show checks before calling. The current screen is hidden
// separately, in case it is not among the active ones.
void HideAll() {
  UIManager* manager = UIManager::GetInstance();
  for (Com::Quenlow::UI::UIScreen* s : manager->GetActiveScreens()) UIManager::Hide(s->gameObject()->name());
  if (Com::Quenlow::UI::UIScreen* current = manager->GetCurrentScreen()) UIManager::Hide(current->gameObject()->name());
}

}  // namespace

bool LeaderboardGallery::Handles(const std::string& name) {
  for (const char* n : kNames) {
    if (name == n) return true;
  }
  return false;
}

// The array has no terminating null, so a caller needs the count to walk it.
const char* const* LeaderboardGallery::Names(int* count) {
  if (count) *count = static_cast<int>(std::size(kNames));
  return kNames;
}

std::string LeaderboardGallery::SampleBody(int count) {
  static const char* const names[] = {"Ayla",   "Bruno",  "陈静",  "محمد",    "สมชาย",  "Zoë",   "Kenji",
                                      "Olga",   "Mateus", "민준",  "Giulia",  "Nguyễn", "Pierre", "Hana"};
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    // The 14 has to equal the number of names. Rows 0 to 13 use them plain, row 14 becomes "Ayla
    // 2" and row 28 "Ayla 3".
    const std::string name = std::string(names[i % std::size(names)]) + (i >= 14 ? " " + std::to_string(i / 14 + 1) : "");
    // With k = count - i the score is 7k² + 3k, which falls from row to row, so the list is
    // already ranked. For 120 rows it runs from 101160 down to 10. Aircraft ids cycle through 1 to
    // 5.
    rows.push_back({{"player", {{"id", i + 1}, {"name", name}}}, {"score", 7 * (count - i) * (count - i) + 3 * (count - i)}, {"aircraftId", 1 + i % 5}});
  }
  return nlohmann::json{{"gameModeId", 1}, {"leaderboardItems", rows}, {"weeklyLeaderboardItems", rows}}.dump();
}

bool LeaderboardGallery::Show(const std::string& name, std::string* error) {
  const bool rival = name == "InGame:rival";
  auto* screen = dynamic_cast<Leaderboard*>(UIManager::GetScreenByName(ScreenNames::LEADERBOARD));
  // The rival card belongs to the in-game screen, so that view does without the leaderboard.
  if (!UIManager::GetInstance() || (!rival && !screen)) {
    if (error) *error = "the leaderboard screen is not built";
    return false;
  }
  // The leaderboard must not stay marked as loaded: its Show would then skip the load, and there
  // would be no awaited generation to answer.
  HideAll();
  if (rival) {
    if (GameManager* gm = GameManager::GetInstance()) gm->PlayGame();
    UIManager* manager = UIManager::GetInstance();
    // Shown here only if PlayGame has not already made it the current screen.
    if (!manager->GetCurrentScreen() || manager->GetCurrentScreen()->gameObject()->name() != ScreenNames::IN_GAME) {
      UIManager::Show(ScreenNames::IN_GAME);
    }
    InGame* inGame = InGame::instance;
    InGameSurvivalContent* panel = inGame ? inGame->GetSurvivalContent() : nullptr;
    LeaderboardWidgetManager* rivals = panel ? panel->leaderboardWidgetManager.Get() : nullptr;
    if (!rivals) {
      if (error) *error = "the in-game screen has no rival card";
      return false;
    }
    rivals->OnLoadComplete(rivals->GetAwaitedLoad(), LeaderboardResponse(HTTPResponse(SampleBody(120))));
    // The current score is handed over directly, so the card does not wait for the next change.
    rivals->OnScoreChange(ScoreManager::GetScore());
    return true;
  }
  UIManager::Show(ScreenNames::MENU);
  const bool verified = name == "Leaderboard:verified" || name == "Leaderboard:daily";
  if (verified) {
    // A verified board with the player's own run still being checked.
    const bool daily = name == "Leaderboard:daily";
    UIManager::Show(ScreenNames::LEADERBOARD,
                    std::make_shared<LeaderboardParameter>(daily ? LeaderboardBoard::DAILY : LeaderboardBoard::VERIFIED));
    nlohmann::json body = nlohmann::json::parse(SampleBody(daily ? 40 : 120));
    body.erase("weeklyLeaderboardItems");
    body["gameModeId"] = daily ? 3 : 1;
    // The day is known only once the screen was shown, as its Show sets it.
    if (daily) body["dailyDay"] = screen->GetShownDailyDay();
    // A pending run makes OnVerifiedLoad show the mark with 1302, unless a higher score is queued
    // on this device.
    body["playerRun"] = {{"runId", 812}, {"status", "pending"}, {"score", 1302}};
    screen->OnVerifiedLoad(screen->GetAwaitedLoad(), 200, body.dump());
    return true;
  }
  UIManager::Show(ScreenNames::LEADERBOARD, std::make_shared<LeaderboardParameter>(LeaderboardBoard::CLASSIC));
  if (name == "Leaderboard:loading") {
    // The awaited load becomes -1, which no generation equals as they count up from 1, so a late
    // reply cannot replace the picture.
    screen->DropAwaitedLoad();
  } else if (name == "Leaderboard:error") {
    screen->OnLoadFail(screen->GetAwaitedLoad());
  } else {
    // 0 rows bring up the empty panel; 120 give pages of 50, 50 and 20.
    screen->OnLoadComplete(screen->GetAwaitedLoad(),
                           LeaderboardResponse(HTTPResponse(name == "Leaderboard:empty" ? SampleBody(0) : SampleBody(120))));
  }
  return true;
}

}  // namespace tarvik
