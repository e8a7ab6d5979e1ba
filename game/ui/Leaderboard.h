#pragma once
// The leaderboards, in pages of 50 rows added as the player scrolls down, on three boards:
// - "Verified": survival scores the service replayed and verified (the board it opens on after a
//   survival run);
// - "Daily": the daily challenge's verified board of today, or of yesterday (it opens there after
//   a daily run);
// - "Classic": the score board of the current mode (this week's or the global ranking), as the
//   scores were sent with their hash (it opens there for the campaign).
// On the verified boards the player's own run still being checked is marked pending. Every show
// (and every change of board) loads the list again behind "Loading"; the panel itself appears
// only once it arrived. A failed or undecodable load shows "ConnectionErrorPopup"; a service
// without verified boards (404) shows the empty panel saying so, the classic board one tap away.
// A reply that arrives after the screen was hidden (or shown again for a newer load) is dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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

enum class LeaderboardBoard { VERIFIED, DAILY, CLASSIC };

// The board a show opens on (without one: the current mode's, see above).
class LeaderboardParameter : public Com::Quenlow::UI::IUIScreenParameter {
 public:
  explicit LeaderboardParameter(LeaderboardBoard board) : board(board) {}
  LeaderboardBoard board;
};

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
  // Loads and shows another board (the daily one on today's, or yesterday's when `yesterday`).
  void ShowBoard(LeaderboardBoard board, bool yesterday = false);
  LeaderboardBoard GetBoard() const { return board; }
  uint32_t GetShownDailyDay() const { return board == LeaderboardBoard::DAILY ? dailyDay : 0; }
  // The reply of a verified board's load (status 0: no answer).
  void OnVerifiedLoad(int generation, int status, const std::string& body);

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
  engine::Handle<engine::ui::Button> verifiedBoardButton, dailyBoardButton, classicBoardButton;
  engine::Handle<engine::ui::Text> verifiedBoardText, dailyBoardText, classicBoardText;
  // "Your run: N pts, pending check" under the list while the player's run waits for its check.
  engine::Handle<engine::ui::Text> pendingText;

 private:
  void Build();
  void Load();
  void RefreshTabs();
  void ShowPendingMark(const std::optional<int>& pendingScore);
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
  LeaderboardBoard board = LeaderboardBoard::CLASSIC;
  uint32_t dailyDay = 0;
  std::vector<LeaderboardItem> verifiedItems;
  bool verifiedUnavailable = false;
  bool switchingBoard = false;
  std::optional<int> shownPendingScore;
};

}  // namespace tarvik
