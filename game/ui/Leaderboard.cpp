#include "ui/Leaderboard.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "modes/GameMode.h"
#include "online/WebAPIManager.h"
#include "services/AnalyticsManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using engine::ui::RectTransform;

namespace {

GameModeType CurrentGameModeType() {
  GameManager* gm = GameManager::GetInstance();
  GameMode* mode = gm ? gm->GetGameMode() : nullptr;
  return mode ? mode->GetGameModeType() : GameModeType::SURVIVAL;
}

}  // namespace

void Leaderboard::Init() {
  leaderboardScreenItems.clear();
  isLeaderboardLoaded = false;
  SetSafeAreaEnabled(true);
  UIScreen::Init();
  Build();
}

void Leaderboard::Build() {
  if (titleText) return;
  RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  engine::Transform* a = area->transform();
  titleText = ui::Label(a, "Title", {0.5f, 1}, {0, -130}, {760, 150}, 92, ui::WHITE, true);
  titleText->SetOutline(true, ui::INK, 5);
  engine::ui::Button* back = ui::MakeButton(a, "BackButton", "ui/button/round", {0, 1}, {100, -130}, {150, 150},
                                            [this] { OnBackButtonClick(false); });
  ui::AddIcon(back, "icon/back", {84, 84}, {0, 4});

  weeklyLeaderboardButton = ui::MakeButton(a, "WeeklyButton", "ui/button/primary", {0.5f, 1}, {-235, -320},
                                           {450, 150}, [this] { ShowWeeklyLeaderboard(); });
  weeklyButtonText = ui::AddLabel(ui::Fill(weeklyLeaderboardButton->transform(), "Text", 20), 60, ui::WHITE, true);
  globalLeaderboardButton = ui::MakeButton(a, "GlobalButton", "ui/button/primary", {0.5f, 1}, {235, -320},
                                           {450, 150}, [this] { ShowGlobalLeaderboard(); });
  globalButtonText = ui::AddLabel(ui::Fill(globalLeaderboardButton->transform(), "Text", 20), 60, ui::WHITE, true);
  // The chosen tab (not pressable) stands out; the other waits, dimmed.
  for (engine::ui::Button* tab : {weeklyLeaderboardButton.Get(), globalLeaderboardButton.Get()}) {
    engine::ui::ColorBlock colors;
    colors.normalColor = {0.62f, 0.7f, 0.78f, 1};
    colors.highlightedColor = {0.7f, 0.78f, 0.85f, 1};
    colors.disabledColor = engine::Color::White();
    tab->SetColors(colors);
  }

  // The list's frame from below the tabs to above the footer's banner.
  RectTransform* frame = ui::Fill(a, "ListFrame");
  frame->SetAnchors({0.5f, 0}, {0.5f, 1});
  frame->SetPivot({0.5f, 0.5f});
  frame->SetSizeDelta({1000, -640});
  frame->SetAnchoredPosition({0, -150});
  ui::AddImage(frame, "ui/panel/dark", {1, 1, 1, 0.85f})->SetRaycastTarget(true);

  RectTransform* view = ui::Fill(frame->transform(), "Scroll", 20);
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  auto* s = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
  s->SetHorizontal(false);
  RectTransform* content = engine::ui::CreateUIObject("Content", view->transform());
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* column = content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->SetSpacing(10);
  column->SetPadding({0, 0, 10, 10});
  column->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
      engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  s->SetContent(content);
  scroll = s;
  leaderboardItemsContainer = content;

  RectTransform* empty = ui::Fill(frame->transform(), "EmptyLeaderboard", 40);
  ui::AddImage(ui::Node(empty->transform(), "Trophy", {0.5f, 0.5f}, {0, 170}, {260, 260}), "icon/trophy")
      ->SetRaycastTarget(false);
  emptyLeaderboardText = ui::Label(empty->transform(), "Text", {0.5f, 0.5f}, {0, -110}, {820, 260}, 64, ui::WHITE, true);
  emptyLeaderboardText->SetWrap(true);
  emptyLeaderboardText->SetOutline(true, ui::INK, 4);
  emptyLeaderboardContainer = empty;
  empty->gameObject()->SetActive(false);
}

void Leaderboard::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  if (isLeaderboardLoaded) {
    FinishShow();
    return;
  }
  (void)parameters;
  UIManager::Show(ScreenNames::LOADING);
  const int generation = ++loads;
  awaitedLoad = generation;
  engine::Handle<Leaderboard> self(this);
  WebAPIManager::LoadLeaderboard(
      CurrentGameModeType(),
      [self, generation](const Com::Quenlow::Networking::Response::HTTPResponse& response) {
        if (Leaderboard* screen = self.Get()) screen->OnLoadComplete(generation, LeaderboardResponse(response));
      },
      [self, generation] {
        if (Leaderboard* screen = self.Get()) screen->OnLoadFail(generation);
      });
}

bool Leaderboard::IsLeft() {
  // The screen manager does not hide a screen whose panel never showed: a screen shown over this
  // one while it loads leaves it waiting. Its reply is then dropped here.
  UIManager* manager = UIManager::GetInstance();
  if (!manager || manager->GetCurrentScreen() == this) return false;
  awaitedLoad = -1;
  UIManager::Hide(ScreenNames::LOADING);
  return true;
}

void Leaderboard::OnLoadComplete(int generation, LeaderboardResponse response) {
  if (generation != awaitedLoad || IsLeft()) return;  // an older load, or the screen has gone
  if (!response.IsDecoded()) {
    // A reply that is not a leaderboard (a portal's page, a broken body) is a failed load.
    OnLoadFail(generation);
    return;
  }
  awaitedLoad = -1;
  leaderboardResponse.emplace(std::move(response));
  ShowWeeklyLeaderboard();
  isLeaderboardLoaded = true;
  UIManager::Hide(ScreenNames::LOADING);
  FinishShow();
}

void Leaderboard::OnLoadFail(int generation) {
  if (generation != awaitedLoad || IsLeft()) return;
  awaitedLoad = -1;
  UIManager::Hide(ScreenNames::LOADING);
  UIManager::Show(ScreenNames::CONNECTION_ERROR_POPUP);
}

void Leaderboard::FinishShow() {
  ui::MirrorForLanguage(this, {"BackButton"});
  for (LeaderboardScreenItem* row : leaderboardScreenItems) row->Relabel();  // shown again: a new language
  if (titleText) titleText->SetText(ui::UpperText("leaderboard.title"));
  if (weeklyButtonText) weeklyButtonText->SetText(ui::UpperText("leaderboard.weekly-button"));
  if (globalButtonText) globalButtonText->SetText(ui::UpperText("leaderboard.global-button"));
  if (emptyLeaderboardText) emptyLeaderboardText->SetText(ui::Text("leaderboard.empty-list"));
  AnalyticsManager::OnShowLeaderboard();
  ScreenServices::ShowBanner();
  UIScreen::Show(nullptr);
}

void Leaderboard::Hide() {
  if (awaitedLoad >= 0) {
    // The load this screen waited for is dropped with the screen; so is its loading popup.
    awaitedLoad = -1;
    UIManager::Hide(ScreenNames::LOADING);
  }
  isLeaderboardLoaded = false;
  ReleaseRows();
  leaderboardItems = nullptr;
  leaderboardResponse.reset();
  UIScreen::Hide();
}

void Leaderboard::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  UIManager::BackToPreviousScreen();
}

void Leaderboard::ShowWeeklyLeaderboard() {
  if (weeklyLeaderboardButton) weeklyLeaderboardButton->SetInteractable(false);
  if (globalLeaderboardButton) globalLeaderboardButton->SetInteractable(true);
  weeklyShown = true;
  if (leaderboardResponse) ShowList(leaderboardResponse->GetWeeklyItems());
}

void Leaderboard::ShowGlobalLeaderboard() {
  if (weeklyLeaderboardButton) weeklyLeaderboardButton->SetInteractable(true);
  if (globalLeaderboardButton) globalLeaderboardButton->SetInteractable(false);
  weeklyShown = false;
  if (leaderboardResponse) ShowList(leaderboardResponse->GetGlobalItems());
}

void Leaderboard::ShowList(const std::vector<LeaderboardItem>& list) {
  ReleaseRows();
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
  pageNumber = 1;
  paginationComplete = false;
  leaderboardItems = &list;
  const bool empty = list.empty();
  if (!empty) Paginate();
  if (scroll) scroll->gameObject()->SetActive(!empty);
  if (emptyLeaderboardContainer) emptyLeaderboardContainer->gameObject()->SetActive(empty);
}

bool Leaderboard::IsEmptyPanelShown() const {
  return emptyLeaderboardContainer && emptyLeaderboardContainer->gameObject()->activeSelf();
}

void Leaderboard::ReleaseRows() {
  for (LeaderboardScreenItem* row : leaderboardScreenItems) row->Destroy();
  leaderboardScreenItems.clear();
}

void Leaderboard::Paginate() {
  if (!leaderboardItems) return;
  const int start = (pageNumber - 1) * PageSize;
  const int remaining = static_cast<int>(leaderboardItems->size()) - start;
  if (remaining <= 0) {
    paginationComplete = true;
    return;
  }
  const int count = remaining < PageSize ? remaining : PageSize;
  for (int i = start; i < start + count; ++i) AddRow((*leaderboardItems)[static_cast<size_t>(i)]);
  ++pageNumber;
}

void Leaderboard::AddRow(const LeaderboardItem& item) {
  LeaderboardScreenItem* row = LeaderboardScreenItem::Take();
  if (!row) return;
  row->Init(item, leaderboardItemsContainer ? leaderboardItemsContainer->transform() : transform());
  leaderboardScreenItems.push_back(row);
}

void Leaderboard::Update() {
  UIScreen::Update();
  if (!paginationComplete && leaderboardItems && scroll && scroll->verticalNormalizedPosition() <= PaginationScrollThreshold) {
    Paginate();
  }
}

}  // namespace tarvik
