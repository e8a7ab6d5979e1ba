/*
 * Runs the leaderboard screen from request to rows. Show or ShowBoard picks a board and Load sends
 * a request tagged with a generation number. The reply handlers drop an answer whose number is not
 * the awaited one, then keep the decoded list and pass it to ShowList. That points
 * leaderboardItems into verifiedItems or leaderboardResponse and adds the first page, and Update
 * adds further pages as the player scrolls. FinishShow writes the labels and brings the panel up.
 * Since the list is held by pointer, its owner must outlive that pointer, which is why Hide
 * releases rows and pointer first.
 */
#include "ui/Leaderboard.h"

#include <functional>
#include <utility>

#include "UIManagement/UIManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/text/NumberFormat.h"
#include "modes/DailyChallenge.h"
#include "modes/GameMode.h"
#include "online/RunSubmissions.h"
#include "online/SocialManager.h"
#include "online/VerifiedLeaderboardResponse.h"
#include "online/WebAPIManager.h"
#include "persistence/LocalizationManager.h"
#include "services/AnalyticsManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using engine::ui::RectTransform;

namespace {

// Without a game manager or a mode it answers SURVIVAL, so the callers need no null check.
GameModeType CurrentGameModeType() {
  GameManager* gm = GameManager::GetInstance();
  GameMode* mode = gm ? gm->GetGameMode() : nullptr;
  return mode ? mode->GetGameModeType() : GameModeType::SURVIVAL;
}

// The classic board knows survival and the campaign; a daily player sees the survival one there.
GameModeType ClassicGameModeType() {
  return CurrentGameModeType() == GameModeType::CAMPAIGN ? GameModeType::CAMPAIGN : GameModeType::SURVIVAL;
}

// Survival falls under default, and so does having no mode at all, as CurrentGameModeType turns
// that into SURVIVAL.
LeaderboardBoard DefaultBoard() {
  switch (CurrentGameModeType()) {
    case GameModeType::DAILY: return LeaderboardBoard::DAILY;
    case GameModeType::CAMPAIGN: return LeaderboardBoard::CLASSIC;
    default: return LeaderboardBoard::VERIFIED;
  }
}

// A tab of the board row: its button and label.
engine::ui::Button* BoardTab(engine::Transform* a, const char* name, float x, std::function<void()> click,
                             engine::Handle<engine::ui::Text>& text) {
  // Tabs are 310 wide and their callers place them 330 apart (-330, 0, 330), which leaves a gap of
  // 20 between neighbours.
  engine::ui::Button* tab = ui::MakeButton(a, name, "ui/button/secondary", {0.5f, 1}, {x, -300}, {310, 110}, std::move(click));
  text = ui::AddLabel(ui::Fill(tab->transform(), "Text", 14), 46, ui::INK, true);
  return tab;
}

}  // namespace

void Leaderboard::Init() {
  leaderboardScreenItems.clear();
  isLeaderboardLoaded = false;
  SetSafeAreaEnabled(true);
  UIScreen::Init();
  // Build returns early once the widgets exist, so a second Init resets the state without making
  // them twice.
  Build();
}

void Leaderboard::Build() {
  // The title is the first widget made and so doubles as the mark that the screen is built.
  if (titleText) return;
  RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  engine::Transform* a = area->transform();
  titleText = ui::Label(a, "Title", {0.5f, 1}, {0, -130}, {760, 150}, 92, ui::WHITE, true);
  titleText->SetOutline(true, ui::INK, 5);
  engine::ui::Button* back = ui::MakeButton(a, "BackButton", "ui/button/round", {0, 1}, {100, -130}, {150, 150},
                                            [this] { OnBackButtonClick(false); });
  ui::AddIcon(back, "icon/back", {84, 84}, {0, 4});

  // The boards, then the chosen board's two lists (this week's and the global one; today's and
  // yesterday's daily board).
  verifiedBoardButton = BoardTab(a, "VerifiedButton", -330, [this] { ShowBoard(LeaderboardBoard::VERIFIED); }, verifiedBoardText);
  dailyBoardButton = BoardTab(a, "DailyButton", 0, [this] { ShowBoard(LeaderboardBoard::DAILY); }, dailyBoardText);
  classicBoardButton = BoardTab(a, "ClassicButton", 330, [this] { ShowBoard(LeaderboardBoard::CLASSIC); }, classicBoardText);
  // This pair serves two boards: weekly and global on the classic one, today and yesterday on the
  // daily one. RefreshTabs changes the captions to match.
  weeklyLeaderboardButton = ui::MakeButton(a, "WeeklyButton", "ui/button/primary", {0.5f, 1}, {-235, -425},
                                           {450, 110}, [this] {
                                             // The board is read when the button is pressed, not
                                             // when it is built, so one callback fits both uses.
                                             if (board == LeaderboardBoard::DAILY) {
                                               ShowBoard(LeaderboardBoard::DAILY, false);
                                             } else {
                                               ShowWeeklyLeaderboard();
                                             }
                                           });
  weeklyButtonText = ui::AddLabel(ui::Fill(weeklyLeaderboardButton->transform(), "Text", 16), 54, ui::WHITE, true);
  globalLeaderboardButton = ui::MakeButton(a, "GlobalButton", "ui/button/primary", {0.5f, 1}, {235, -425},
                                           {450, 110}, [this] {
                                             if (board == LeaderboardBoard::DAILY) {
                                               ShowBoard(LeaderboardBoard::DAILY, true);
                                             } else {
                                               ShowGlobalLeaderboard();
                                             }
                                           });
  globalButtonText = ui::AddLabel(ui::Fill(globalLeaderboardButton->transform(), "Text", 16), 54, ui::WHITE, true);
  // The chosen tab (not pressable) stands out; the other waits, dimmed.
  for (engine::ui::Button* tab : {weeklyLeaderboardButton.Get(), globalLeaderboardButton.Get(), verifiedBoardButton.Get(),
                                  dailyBoardButton.Get(), classicBoardButton.Get()}) {
    engine::ui::ColorBlock colors;
    colors.normalColor = {0.62f, 0.7f, 0.78f, 1};
    colors.highlightedColor = {0.7f, 0.78f, 0.85f, 1};
    colors.disabledColor = engine::Color::White();
    tab->SetColors(colors);
  }

  // The list's frame from below the tabs to above the footer's banner.
  RectTransform* frame = ui::Fill(a, "ListFrame");
  // The anchors stretch the frame over the parent's height, and the size delta then takes 750 off.
  // Centred, that leaves 375 free at each end; the shift of -115 makes it 490 at the top for the
  // tabs and 260 at the bottom.
  frame->SetAnchors({0.5f, 0}, {0.5f, 1});
  frame->SetPivot({0.5f, 0.5f});
  frame->SetSizeDelta({1000, -750});
  frame->SetAnchoredPosition({0, -115});
  ui::AddImage(frame, "ui/panel/dark", {1, 1, 1, 0.85f})->SetRaycastTarget(true);

  RectTransform* view = ui::Fill(frame->transform(), "Scroll", 20);
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  auto* s = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
  s->SetHorizontal(false);
  RectTransform* content = engine::ui::CreateUIObject("Content", view->transform());
  // Pinned to the top edge with its pivot there, the content grows downwards as rows come in, so
  // rows already on view keep their place.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* column = content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->SetSpacing(10);
  column->SetPadding({0, 0, 10, 10});
  column->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  // The content's height follows its rows. Without this it would stay 0 and there would be nothing
  // to scroll.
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
  // Stays off until ShowList finds a list without entries.
  empty->gameObject()->SetActive(false);

  // Sits 215 above the bottom edge, within the 260 the list frame leaves free.
  pendingText = ui::Label(a, "Pending", {0.5f, 0}, {0, 215}, {1000, 80}, 46, {1.0f, 0.85f, 0.35f, 1.0f}, true);
  pendingText->SetOutline(true, ui::INK, 4);
  pendingText->gameObject()->SetActive(false);
}

void Leaderboard::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  // A screen still loaded is only relabelled and shown again; the parameters are not looked at.
  // Hide clears the flag, so the next show loads afresh.
  if (isLeaderboardLoaded) {
    FinishShow();
    return;
  }
  const auto p = std::dynamic_pointer_cast<LeaderboardParameter>(parameters);
  // A null parameter, or one of another type, leaves the choice to the current mode.
  board = p ? p->board : DefaultBoard();
  dailyDay = DailyChallenge::Today();
  // The player looks at the boards: a run still waiting to be sent gets another try now.
  RunSubmissions::RetryNow();
  Load();
}

void Leaderboard::Load() {
  UIManager::Show(ScreenNames::LOADING);
  // Each load gets a new number, and it is stored before the request goes out, so even a reply
  // delivered during the call would match. A reply to an earlier load carries a smaller number and
  // is dropped.
  const int generation = ++loads;
  awaitedLoad = generation;
  // The callbacks may run after this screen is gone. They hold a handle instead of `this` and do
  // nothing when it yields no screen.
  engine::Handle<Leaderboard> self(this);
  if (board == LeaderboardBoard::CLASSIC) {
    WebAPIManager::LoadLeaderboard(
        ClassicGameModeType(),
        [self, generation](const Com::Quenlow::Networking::Response::HTTPResponse& response) {
          if (Leaderboard* screen = self.Get()) screen->OnLoadComplete(generation, LeaderboardResponse(response));
        },
        [self, generation] {
          if (Leaderboard* screen = self.Get()) screen->OnLoadFail(generation);
        });
    return;
  }
  const bool daily = board == LeaderboardBoard::DAILY;
  WebAPIManager::Parameters player;
  // For a player who is not logged in the parameters stay empty. When the reply then names no
  // player run, OnVerifiedLoad turns to what this device has recorded.
  if (SocialManager::IsLoggedIn()) {
    player = {{"socialPlatformId", std::to_string(static_cast<int>(SocialManager::GetSocialPlatform()))},
              {"socialPlatformUserId", SocialManager::GetPlayerId()}};
  }
  WebAPIManager::LoadVerifiedLeaderboard(daily ? GameModeType::DAILY : GameModeType::SURVIVAL, daily ? dailyDay : 0,
                                         player, [self, generation](int status, const std::string& body) {
                                           if (Leaderboard* screen = self.Get()) screen->OnVerifiedLoad(generation, status, body);
                                         });
}

void Leaderboard::ShowBoard(LeaderboardBoard next, bool yesterday) {
  // The wait ends in a reply handler, in IsLeft or in Hide; until then presses on the tabs have no
  // effect.
  if (awaitedLoad >= 0) return;  // one load at a time
  const uint32_t day = yesterday ? DailyChallenge::DayBefore(DailyChallenge::Today()) : DailyChallenge::Today();
  // The daily board counts as the same only for the same day, so going from today to yesterday
  // still loads. For the other boards the day plays no part.
  if (next == board && (next != LeaderboardBoard::DAILY || day == dailyDay)) return;
  board = next;
  dailyDay = day;
  // The classic reply is kept until Hide, so coming back to that board needs no request. `board`
  // has to be set by now, as ShowWeeklyLeaderboard does nothing on another board.
  if (next == LeaderboardBoard::CLASSIC && leaderboardResponse) {
    // Loaded with this show already.
    ShowWeeklyLeaderboard();
    RefreshTabs();
    return;
  }
  // The old rows go before the request. With leaderboardItems null, Update cannot add pages of the
  // old board while the new one loads.
  ReleaseRows();
  leaderboardItems = nullptr;
  // Tells FinishShow that this load changes the board on an open screen.
  switchingBoard = true;
  Load();
}

void Leaderboard::OnVerifiedLoad(int generation, int status, const std::string& body) {
  // The generation is compared first because IsLeft has side effects: called for an outdated
  // reply, it could cancel the wait for a newer load.
  if (generation != awaitedLoad || IsLeft()) return;
  // These statuses are taken to mean that the service has no verified boards. They lead to an
  // empty list with its own message, not to the connection error.
  const bool unavailable = status == 404 || status == 405 || status == 501;
  VerifiedLeaderboardResponse response{Com::Quenlow::Networking::Response::HTTPResponse(body)};
  // Status 0 (no answer) and a 200 whose body cannot be decoded both end here. awaitedLoad must
  // still hold the generation at this point, or OnLoadFail would ignore the call.
  if (!unavailable && (status < 200 || status > 299 || !response.IsDecoded())) {
    OnLoadFail(generation);
    return;
  }
  awaitedLoad = -1;
  verifiedUnavailable = unavailable;
  // Filled before ShowList, which keeps a pointer to this member instead of a copy.
  verifiedItems = unavailable ? std::vector<LeaderboardItem>{} : response.GetItems();
  const GameModeType mode = board == LeaderboardBoard::DAILY ? GameModeType::DAILY : GameModeType::SURVIVAL;
  const uint32_t day = board == LeaderboardBoard::DAILY ? dailyDay : 0;
  // The player's own latest run on this board: the service's word when it was asked, else what
  // this device sent last.
  std::optional<int> pending;
  // The service's answer outranks the device's record: a run it calls verified leaves `pending`
  // empty even if the device still lists it as pending.
  if (const auto& run = response.GetPlayerRun()) {
    if (run->status == "pending") pending = run->score;
    // Day 0 stands for the survival board, which has no daily best to store.
    if (run->status == "verified" && day != 0) DailyChallenge::SetVerifiedBest(day, run->score);
  } else if (const auto sent = RunSubmissions::LatestOn(mode, day); sent && sent->status == "pending" && !unavailable) {
    pending = sent->score;
  }
  // A run still queued on the device counts too, and the higher score is the one shown. With 900
  // pending, a queued 1200 replaces it while a queued 700 does not. This also holds when the board
  // is unavailable.
  if (const auto queued = RunSubmissions::QueuedScoreOn(mode, day); queued && (!pending || *queued > *pending)) pending = queued;
  ShowList(verifiedItems);
  // Has to come before FinishShow, whose RefreshTabs writes the mark again from the score
  // remembered here.
  ShowPendingMark(pending);
  isLeaderboardLoaded = true;
  UIManager::Hide(ScreenNames::LOADING);
  FinishShow();
}

void Leaderboard::ShowPendingMark(const std::optional<int>& pendingScore) {
  // Remembered even when the label is missing, so that RefreshTabs can repeat the text in another
  // language.
  shownPendingScore = pendingScore;
  engine::ui::Text* t = pendingText.Get();
  if (!t) return;
  t->gameObject()->SetActive(pendingScore.has_value());
  // The test is for a value being present, so a pending score of 0 is still shown.
  if (pendingScore) {
    t->SetText(LocalizationManager::GetText("leaderboard.own-pending", engine::NumberFormat::Integer(*pendingScore)));
  }
}

// Brings captions, pressable state and visibility in line with `board` and `dailyDay`. It loads
// nothing, so it can be called again at any time, for instance after a change of language.
void Leaderboard::RefreshTabs() {
  const bool daily = board == LeaderboardBoard::DAILY;
  if (verifiedBoardText) verifiedBoardText->SetText(ui::UpperText("leaderboard.verified-button"));
  if (dailyBoardText) dailyBoardText->SetText(ui::UpperText("leaderboard.daily-button"));
  if (classicBoardText) classicBoardText->SetText(ui::UpperText("leaderboard.classic-button"));
  if (verifiedBoardButton) verifiedBoardButton->SetInteractable(board != LeaderboardBoard::VERIFIED);
  if (dailyBoardButton) dailyBoardButton->SetInteractable(!daily);
  if (classicBoardButton) classicBoardButton->SetInteractable(board != LeaderboardBoard::CLASSIC);
  // The verified survival board has a single list, so the pair of list buttons is hidden there.
  const bool lists = board != LeaderboardBoard::VERIFIED;
  if (weeklyLeaderboardButton) weeklyLeaderboardButton->gameObject()->SetActive(lists);
  if (globalLeaderboardButton) globalLeaderboardButton->gameObject()->SetActive(lists);
  if (daily) {
    const bool today = dailyDay == DailyChallenge::Today();
    if (weeklyButtonText) weeklyButtonText->SetText(ui::UpperText("leaderboard.today-button"));
    if (globalButtonText) globalButtonText->SetText(ui::UpperText("leaderboard.yesterday-button"));
    // The list on view has its button disabled, which is also what gives it the bright colour set
    // in Build.
    if (weeklyLeaderboardButton) weeklyLeaderboardButton->SetInteractable(!today);
    if (globalLeaderboardButton) globalLeaderboardButton->SetInteractable(today);
  } else {
    // Only the captions are set here. Which of the two is pressable was decided by
    // ShowWeeklyLeaderboard or ShowGlobalLeaderboard, and that choice is kept.
    if (weeklyButtonText) weeklyButtonText->SetText(ui::UpperText("leaderboard.weekly-button"));
    if (globalButtonText) globalButtonText->SetText(ui::UpperText("leaderboard.global-button"));
  }
  // Written again in the language of the moment.
  ShowPendingMark(board == LeaderboardBoard::CLASSIC ? std::nullopt : shownPendingScore);
  if (emptyLeaderboardText) {
    // verifiedUnavailable keeps its value while the classic board is on view, so the board is
    // tested as well; otherwise an empty classic list could claim to be unavailable.
    emptyLeaderboardText->SetText(ui::Text(board != LeaderboardBoard::CLASSIC && verifiedUnavailable ? "leaderboard.unavailable"
                                                                                                      : "leaderboard.empty-list"));
  }
}

bool Leaderboard::IsLeft() {
  // The screen manager does not hide a screen whose panel never showed: a screen shown over this
  // one while it loads leaves it waiting. Its reply is then dropped here.
  UIManager* manager = UIManager::GetInstance();
  // Without a manager nothing can have taken this screen's place, so the reply is accepted.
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
  board = LeaderboardBoard::CLASSIC;  // the classic board's reply, whatever board the show chose
  // Stored before ShowWeeklyLeaderboard, which lists nothing without a stored reply.
  leaderboardResponse.emplace(std::move(response));
  ShowWeeklyLeaderboard();
  isLeaderboardLoaded = true;
  UIManager::Hide(ScreenNames::LOADING);
  FinishShow();
}

void Leaderboard::OnLoadFail(int generation) {
  if (generation != awaitedLoad || IsLeft()) return;
  awaitedLoad = -1;
  // Cleared so that a later successful load is not taken for the end of this change of board.
  switchingBoard = false;
  UIManager::Hide(ScreenNames::LOADING);
  UIManager::Show(ScreenNames::CONNECTION_ERROR_POPUP);
}

void Leaderboard::FinishShow() {
  RefreshTabs();
  // DailyButton is not in the list: at x 0 it stands in the middle, where mirroring would not move
  // it.
  ui::MirrorForLanguage(this, {"BackButton", "VerifiedButton", "ClassicButton", "WeeklyButton", "GlobalButton"});
  for (LeaderboardScreenItem* row : leaderboardScreenItems) row->Relabel();  // shown again: a new language
  if (titleText) titleText->SetText(ui::UpperText("leaderboard.title"));
  // A change of board on the open screen is no new show.
  if (std::exchange(switchingBoard, false) && IsVisible()) return;
  // Reached on a real show, and also after a change of board if the screen is not visible. The
  // base class's Show is called here and not in Show, so the panel stays away until there is a
  // list.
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
  // The order matters: rows go back first, then the pointer is cleared, and only then are the two
  // lists it may point into emptied.
  ReleaseRows();
  leaderboardItems = nullptr;
  leaderboardResponse.reset();
  verifiedItems.clear();
  verifiedUnavailable = false;
  ShowPendingMark(std::nullopt);
  UIScreen::Hide();
}

void Leaderboard::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  UIManager::BackToPreviousScreen();
}

void Leaderboard::ShowWeeklyLeaderboard() {
  // On the daily board the same buttons mean today and yesterday, so a call made there must not
  // touch them.
  if (board != LeaderboardBoard::CLASSIC) return;
  if (weeklyLeaderboardButton) weeklyLeaderboardButton->SetInteractable(false);
  if (globalLeaderboardButton) globalLeaderboardButton->SetInteractable(true);
  weeklyShown = true;
  // Before a reply is stored, the call only changes the buttons and the remembered choice.
  if (leaderboardResponse) ShowList(leaderboardResponse->GetWeeklyItems());
}

void Leaderboard::ShowGlobalLeaderboard() {
  if (board != LeaderboardBoard::CLASSIC) return;
  if (weeklyLeaderboardButton) weeklyLeaderboardButton->SetInteractable(true);
  if (globalLeaderboardButton) globalLeaderboardButton->SetInteractable(false);
  weeklyShown = false;
  if (leaderboardResponse) ShowList(leaderboardResponse->GetGlobalItems());
}

void Leaderboard::ShowList(const std::vector<LeaderboardItem>& list) {
  ReleaseRows();
  // 1 is the top of the list. A position left low by the previous list would make Update add a
  // second page straight away.
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
  pageNumber = 1;
  paginationComplete = false;
  // Only the address is kept. The list must live in a member until the pointer is replaced or
  // cleared; a temporary would leave it dangling.
  leaderboardItems = &list;
  const bool empty = list.empty();
  // The first page is added at once, so rows are there before any scrolling.
  if (!empty) Paginate();
  if (scroll) scroll->gameObject()->SetActive(!empty);
  if (emptyLeaderboardContainer) emptyLeaderboardContainer->gameObject()->SetActive(empty);
}

bool Leaderboard::IsEmptyPanelShown() const {
  return emptyLeaderboardContainer && emptyLeaderboardContainer->gameObject()->activeSelf();
}

void Leaderboard::ReleaseRows() {
  // After Destroy a row may be handed out again by the pool, so the pointers are dropped right
  // behind it.
  for (LeaderboardScreenItem* row : leaderboardScreenItems) row->Destroy();
  leaderboardScreenItems.clear();
}

// Adds the page numbered pageNumber. With 120 entries, page 1 adds 0 to 49, page 2 adds 50 to 99
// and page 3 the last 20. The fourth call starts at 150, finds -30 remaining and marks the list
// complete. Completion is thus noticed one call after the last row.
void Leaderboard::Paginate() {
  if (!leaderboardItems) return;
  const int start = (pageNumber - 1) * PageSize;
  // The size is cast to int before the subtraction; unsigned arithmetic would wrap below zero to a
  // huge count.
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
  // Without the container the row hangs directly under the screen.
  row->Init(item, leaderboardItemsContainer ? leaderboardItemsContainer->transform() : transform());
  leaderboardScreenItems.push_back(row);
}

void Leaderboard::Update() {
  UIScreen::Update();
  // Position 1 is the top and 0 the bottom, so the next page is added before the player reaches
  // the end. At most one page is added per frame.
  if (!paginationComplete && leaderboardItems && scroll && scroll->verticalNormalizedPosition() <= PaginationScrollThreshold) {
    Paginate();
  }
}

}  // namespace tarvik
