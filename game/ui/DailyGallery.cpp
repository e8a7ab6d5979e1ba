/*
 * Puts one of two daily challenge views on screen from a fixed time, day and score. Handles and
 * Names both read kNames, while Show picks the screen, clears what is up, sets the clock and then
 * shows the view. The game over view also needs the daily mode, run day and score conversion set
 * before its screen is shown.
 */
#include "ui/DailyGallery.h"

#include <iterator>
#include <memory>

#include "UIManagement/UIManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/platform/LocalClock.h"
#include "modes/DailyChallenge.h"
#include "ui/GameOver.h"
#include "ui/GameOverParameter.h"
#include "ui/ScreenNames.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

namespace {

constexpr const char* kNames[] = {"GameModeSelection:daily", "GameOver:daily"};

// 2026-12-31 20:47:13 UTC: 3:12:47 before the next day's sky.
constexpr int64_t kSampleTicks =
    engine::LocalClock::kUnixEpochTicks + (1798675200LL + 20 * 3600 + 47 * 60 + 13) * engine::LocalClock::kTicksPerSecond;

}  // namespace

bool DailyGallery::Handles(const std::string& name) {
  for (const char* n : kNames) {
    if (name == n) return true;
  }
  return false;
}

const char* const* DailyGallery::Names(int* count) {
  if (count) *count = static_cast<int>(std::size(kNames));
  return kNames;
}

bool DailyGallery::Show(const std::string& name, std::string* error) {
  // Every name but "GameOver:daily" leads to the mode selection, so unknown names have to be
  // turned away with Handles beforehand.
  const char* screenName = name == "GameOver:daily" ? ScreenNames::GAME_OVER : ScreenNames::GAME_MODE_SELECTION;
  UIManager* manager = UIManager::GetInstance();
  // Checked before anything is hidden, so a failed call leaves the screens and the clock as they
  // were.
  if (!manager || !UIManager::GetScreenByName(screenName)) {
    if (error) *error = std::string("the screen ") + screenName + " is not built";
    return false;
  }
  for (Com::Quenlow::UI::UIScreen* s : manager->GetActiveScreens()) UIManager::Hide(s->gameObject()->name());
  if (Com::Quenlow::UI::UIScreen* current = manager->GetCurrentScreen()) UIManager::Hide(current->gameObject()->name());
  // Set ahead of the Show calls, so a screen that reads this clock while showing gets the sample
  // time.
  engine::LocalClock::SetUtcOverride(kSampleTicks);
  if (screenName == ScreenNames::GAME_MODE_SELECTION) {
    UIManager::Show(ScreenNames::MENU);
    UIManager::Show(ScreenNames::GAME_MODE_SELECTION);
    return true;
  }
  if (GameManager* gm = GameManager::GetInstance()) gm->SelectDailyGameMode();
  // SAMPLE_DAY is the date of kSampleTicks written as year, month, day; the two have to change
  // together.
  DailyChallenge::SetRunDay(SAMPLE_DAY);
  // As at the end of a daily run: the score paid as coins, and the day's best beaten.
  if (auto* screen = dynamic_cast<GameOver*>(UIManager::GetScreenByName(screenName))) screen->EnableScoreToCurrencyConversion();
  auto p = std::make_shared<GameOverParameter>(SAMPLE_SCORE, SAMPLE_SCORE);
  p->SetDaily(SAMPLE_DAY, true);
  UIManager::Show(screenName, p);
  return true;
}

}  // namespace tarvik
