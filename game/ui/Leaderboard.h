#pragma once
// The leaderboard of the current game mode: this week's or the global ranking, in pages of 50
// rows added as the player scrolls down. Every show loads the lists again behind "Loading"; the
// panel itself appears only once they arrived. A failed or undecodable load shows
// "ConnectionErrorPopup". A reply that arrives after the screen was hidden (or shown again for a
// newer load) is dropped.
#include <memory>
#include <optional>
#include <vector>

#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "online/LeaderboardResponse.h"
#include "ui/LeaderboardScreenItem.h"

namespace tarvik {

class Leaderboard : public Com::Quenlow::UI::UIScreen {
 public:
  static constexpr int PageSize = 50;
  static constexpr float PaginationScrollThreshold = 0.3f;

  void Update() override;
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;

  void ShowWeeklyLeaderboard();
  void ShowGlobalLeaderboard();

  // The reply of a load, as the load's callbacks hand it over (tests and the screen gallery also
  // use it to put lists on view without a service). `generation` is the load it answers.
  void OnLoadComplete(int generation, LeaderboardResponse response);
  void OnLoadFail(int generation);
  // The load the screen waits for, or -1 when none.
  int GetAwaitedLoad() const { return awaitedLoad; }
  // Forgets the load under way, leaving "Loading" up (its reply will be dropped): a picture of
  // the wait.
  void DropAwaitedLoad() { awaitedLoad = -1; }

  // For tests and checks.
  size_t GetRowCount() const { return leaderboardScreenItems.size(); }
  bool IsPaginationComplete() const { return paginationComplete; }
  bool IsEmptyPanelShown() const;
  bool IsWeeklyShown() const { return weeklyShown; }
  engine::ui::ScrollRect* GetScroll() const { return scroll.Get(); }
  const std::vector<LeaderboardScreenItem*>& GetRows() const { return leaderboardScreenItems; }

  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> weeklyButtonText;
  engine::Handle<engine::ui::Text> globalButtonText;
  engine::Handle<engine::ui::Text> emptyLeaderboardText;
  engine::Handle<engine::ui::RectTransform> leaderboardItemsContainer;
  engine::Handle<engine::ui::RectTransform> emptyLeaderboardContainer;
  engine::Handle<engine::ui::ScrollRect> scroll;
  engine::Handle<engine::ui::Button> weeklyLeaderboardButton;
  engine::Handle<engine::ui::Button> globalLeaderboardButton;

 private:
  void Build();
  // True (and the wait given up) when another screen took this one's place during its load.
  bool IsLeft();
  void FinishShow();
  void ShowList(const std::vector<LeaderboardItem>& list);
  void ReleaseRows();
  void Paginate();
  void AddRow(const LeaderboardItem& item);

  int pageNumber = 1;
  bool paginationComplete = false;
  std::vector<LeaderboardScreenItem*> leaderboardScreenItems;
  const std::vector<LeaderboardItem>* leaderboardItems = nullptr;
  bool isLeaderboardLoaded = false;
  bool weeklyShown = true;
  std::optional<LeaderboardResponse> leaderboardResponse;
  int loads = 0;
  int awaitedLoad = -1;
};

}  // namespace tarvik
