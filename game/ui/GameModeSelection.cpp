/*
 * Offers three game modes and a way back. Init builds the buttons and labels, Show writes their
 * texts in the player's language, and Update keeps the daily entry's date and countdown current
 * while the screen is visible. A click on survival or daily sets the mode through a ScreenServices
 * hook and goes to the menu; campaign goes on to the world selection instead. shownDay and
 * shownSecondsLeft remember what the daily labels say, so RefreshDaily rewrites them on a change
 * alone.
 */
#include "ui/GameModeSelection.h"

#include <memory>
#include <utility>

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "modes/DailyChallenge.h"
#include "modes/campaign/WorldManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"
#include "ui/WorldSelectionParameter.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

void GameModeSelection::Init() {
  SetSafeAreaEnabled(true);
  engine::ui::RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  UIScreen::Init();
  // The title is the first part made below, so once it exists a repeated Init adds no second set
  // of buttons.
  if (titleText) return;
  engine::Transform* a = area->transform();
  titleText = ui::Label(a, "Title", {0.5f, 0.5f}, {0, 640}, {900, 160}, 96, ui::WHITE, true);
  titleText->SetOutline(true, ui::INK, 5);
  // The three mode buttons are 300 high with centres 350 apart (300, -50, -400), which leaves 50
  // between them.
  engine::ui::Button* survival = ui::MakeButton(a, "SurvivalButton", "ui/button/primary", {0.5f, 0.5f}, {0, 300},
                                                {760, 300}, [this] { OnSurvivalGameModeButtonClick(); });
  ui::AddIcon(survival, "icon/play", {110, 110}, {-250, 6});
  survivalText = ui::AddLabel(ui::Node(survival->transform(), "Text", {0.5f, 0.5f}, {70, 6}, {460, 160}), 76,
                              ui::WHITE, true);
  engine::ui::Button* campaign = ui::MakeButton(a, "CampaignButton", "ui/button/secondary", {0.5f, 0.5f}, {0, -50},
                                                {760, 300}, [this] { OnCampaignGameModeButtonClick(); });
  ui::AddIcon(campaign, "icon/star", {110, 110}, {-250, 6});
  campaignText = ui::AddLabel(ui::Node(campaign->transform(), "Text", {0.5f, 0.5f}, {70, 6}, {460, 160}), 76,
                              ui::INK, true);
  // The daily challenge: its name, today's date and the time left, stacked beside its trophy.
  engine::ui::Button* daily = ui::MakeButton(a, "DailyButton", "ui/button/primary", {0.5f, 0.5f}, {0, -400},
                                             {760, 300}, [this] { OnDailyGameModeButtonClick(); });
  ui::AddIcon(daily, "icon/trophy", {110, 110}, {-250, 6});
  dailyText = ui::AddLabel(ui::Node(daily->transform(), "Text", {0.5f, 0.5f}, {70, 62}, {460, 110}), 68,
                           ui::WHITE, true);
  dailyDateText = ui::AddLabel(ui::Node(daily->transform(), "Date", {0.5f, 0.5f}, {70, -20}, {460, 64}), 44,
                               ui::WHITE, false);
  dailyTimeLeftText = ui::AddLabel(ui::Node(daily->transform(), "TimeLeft", {0.5f, 0.5f}, {70, -82}, {460, 56}),
                                   38, {1.0f, 0.9f, 0.55f, 1.0f}, false);
  engine::ui::Button* back = ui::MakeButton(a, "BackButton", "ui/button/round", {0, 1}, {100, -100}, {150, 150},
                                            [this] { OnBackButtonClick(false); });
  ui::AddIcon(back, "icon/back", {84, 84}, {0, 4});
}

void GameModeSelection::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(std::move(parameters));
  // These paths must match the node names given in Init; a node renamed there has to be renamed
  // here too.
  ui::MirrorForLanguage(this, {"BackButton", "SurvivalButton/Icon", "SurvivalButton/Text", "CampaignButton/Icon",
                               "CampaignButton/Text", "DailyButton/Icon", "DailyButton/Text", "DailyButton/Date",
                               "DailyButton/TimeLeft"});
  if (titleText) titleText->SetText(ui::UpperText("game-mode.title"));
  if (survivalText) survivalText->SetText(ui::UpperText("game-mode.survival"));
  if (campaignText) campaignText->SetText(ui::UpperText("game-mode.campaign"));
  if (dailyText) dailyText->SetText(ui::UpperText("game-mode.daily"));
  // Forget what the labels say, so that RefreshDaily writes both again: the language may have
  // changed since the last show while the day has not.
  shownDay = 0;
  shownSecondsLeft = -1;
  RefreshDaily();
}

void GameModeSelection::Update() {
  UIScreen::Update();
  if (IsVisible()) RefreshDaily();
}

void GameModeSelection::RefreshDaily() {
  // Texts change once a second at most; the date when the day turns under the player's eyes.
  const uint32_t today = DailyChallenge::Today();
  // The day is noted together with the text, so a missing label leaves shownDay as it was.
  if (today != shownDay && dailyDateText) {
    shownDay = today;
    dailyDateText->SetText(DailyChallenge::FormatDate(today));
  }
  const int64_t left = DailyChallenge::SecondsUntilNextDay();
  if (left != shownSecondsLeft && dailyTimeLeftText) {
    shownSecondsLeft = left;
    dailyTimeLeftText->SetText(
        LocalizationManager::GetText("game-mode.daily-time-left", engine::NumberFormat::Isolate(engine::NumberFormat::Clock(left))));
  }
}

void GameModeSelection::OnDailyGameModeButtonClick() {
  // The hook is optional, hence the test. It runs before the menu is shown, so the menu opens with
  // the mode already chosen.
  if (ScreenServices::Get().selectDailyGameMode) ScreenServices::Get().selectDailyGameMode();
  UIManager::Show(ScreenNames::MENU);
}

void GameModeSelection::OnBackButtonClick(bool /*deviceButton*/) {
  // Leaves the key alone when another screen is the one to answer it.
  if (!ui::IsTopBackScreen(this)) return;
  // An empty stack means there is no screen to return to, so the menu stands in.
  if (UIManager::GetInstance() && UIManager::GetInstance()->GetBackScreenStack().empty()) {
    UIManager::Show(ScreenNames::MENU);
  } else {
    UIManager::BackToPreviousScreen();
  }
}

void GameModeSelection::OnSurvivalGameModeButtonClick() {
  if (ScreenServices::Get().selectSurvivalGameMode) ScreenServices::Get().selectSurvivalGameMode();
  UIManager::Show(ScreenNames::MENU);
}

void GameModeSelection::OnCampaignGameModeButtonClick() {
  // Without the campaign's screens the show below only warns; the mode stays survival then, so
  // that the play button never starts a mode without its screens.
  if (UIManager::GetScreenByName(ScreenNames::WORLD_SELECTION) && ScreenServices::Get().selectCampaignGameMode) {
    ScreenServices::Get().selectCampaignGameMode();
  }
  WorldManager* worlds = WorldManager::GetInstance();
  // The parameter is passed in either case; without a WorldManager it carries an empty list.
  UIManager::Show(ScreenNames::WORLD_SELECTION,
                  std::make_shared<WorldSelectionParameter>(worlds ? worlds->GetWorldsData() : std::vector<WorldData>{}));
}

}  // namespace tarvik
