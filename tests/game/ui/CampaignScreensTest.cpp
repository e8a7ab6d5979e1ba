// The campaign's screens over the shipped worlds (built from the scene data, no run behind them).
#include "ScreensTestSupport.h"
#include "engine/platform/Locale.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "modes/campaign/CampaignSceneData.h"
#include "modes/campaign/CampaignWorld.h"
#include "modes/campaign/Mission.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "persistence/PrefsManager.h"
#include "ui/EndGame.h"
#include "ui/EndGameParameter.h"
#include "ui/EndGameReward.h"
#include "ui/MissionSelection.h"
#include "ui/MissionSelectionParameter.h"
#include "ui/MissionStarIcon.h"
#include "ui/ScreenNames.h"
#include "ui/SelectMissionButton.h"
#include "ui/UserSettings.h"
#include "ui/WorldSelection.h"
#include "ui/WorldSelectionParameter.h"
#include "ui/WorldView.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;
using engine::KeyCode;

class CampaignScreensTest : public ScreensTest {
 protected:
  // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with
  // worlds still null or with too few of them to index.
  void SetUp() override {
    ScreensTest::SetUp();
    CampaignSceneData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(CampaignSceneData::Load(data, errors));
    worlds = CampaignWorld::Build(data, {});
    worlds->Init();
    ASSERT_GE(worlds->worlds.size(), 3u);
  }
  // Prefs are closed after the screens are gone; the tests store data such as mission stars in
  // them.
  void TearDown() override {
    ScreensTest::TearDown();
    engine::PlayerPrefs::Close();
  }

  // The parameter is built anew on each call, so a reopened page gets the worlds as they stand
  // now. The frame lets callers measure the page straight away.
  WorldSelection* OpenWorlds() {
    UIManager::Show(ScreenNames::WORLD_SELECTION, std::make_shared<WorldSelectionParameter>(worlds->GetWorldsData()));
    Frame();
    return ScreenAs<WorldSelection>(ScreenNames::WORLD_SELECTION);
  }

  WorldManager* worlds = nullptr;
};

// The worlds page in reading order: the next world lies on the side a line runs to (left in
// Arabic), its arrow on that side, and paging brings each card to the centre.
TEST_F(CampaignScreensTest, WorldsPageInReadingOrder) {
  // The destructor runs on each way out, a failed ASSERT included, so the language does not leak
  // into later tests.
  struct Restore {
    ~Restore() { engine::Locale::ClearOverrideLanguage(); }
  } restore;
  for (const char* language : {"English", "Arabic"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(UserSettings::SetLanguage(language));
    // Multiplying a horizontal distance by this sign lets one comparison serve both directions. In
    // Arabic an arrow at 100 on a page centred at 270 gives (100 - 270) * -1 = 170, which counts
    // as forward.
    const float forward = std::string(language) == "Arabic" ? -1.0f : 1.0f;
    WorldSelection* screen = OpenWorlds();
    WorldSelectionScrollController& strip = screen->GetScrollController();
    ASSERT_EQ(strip.GetCount(), 3);
    auto centre = [](const engine::GameObject* o) {
      const engine::ui::Rect r = o->GetComponent<engine::ui::RectTransform>()->canvasRect();
      return r.x + r.width / 2;
    };
    const float middle = centre(screen->gameObject());
    EXPECT_GT((centre(screen->GetRightArrow()) - middle) * forward, 0.0f) << "the next arrow on the reading side";
    // Kept before paging, because the current view is a different card afterwards.
    const WorldView* first = strip.GetCurrentWorldView();
    screen->MoveToNextWorld();
    // Half a second lets the strip finish sliding before positions are measured.
    Advance(0.5);
    EXPECT_NEAR(centre(strip.GetCurrentWorldView()->gameObject()), middle, 1.0f);
    EXPECT_LT((centre(first->gameObject()) - middle) * forward, 0.0f) << "the first world went back the way it was read";
    EXPECT_EQ(strip.GetCurrentWorldViewIndex(), 1);
    // Hidden so that the next language opens the page afresh.
    UIManager::Hide(ScreenNames::WORLD_SELECTION);
  }
}

// With three cards the index runs from 0 to 2: the left arrow is hidden at 0 and the right one at
// 2. The moves follow each other without a frame between them, so the arrows must go by the index
// and not by where the sliding strip happens to be.
TEST_F(CampaignScreensTest, WorldStripArrowsFollowTheIndexAndReopenOnTheChosenWorld) {
  WorldSelection* screen = OpenWorlds();
  WorldSelectionScrollController& strip = screen->GetScrollController();
  ASSERT_EQ(strip.GetCount(), 3);
  EXPECT_FALSE(screen->GetLeftArrow()->activeSelf());
  EXPECT_TRUE(screen->GetRightArrow()->activeSelf());
  screen->MoveToNextWorld();
  screen->MoveToNextWorld();
  EXPECT_FALSE(screen->GetRightArrow()->activeSelf());
  EXPECT_TRUE(screen->GetLeftArrow()->activeSelf());
  screen->MoveToNextWorld();  // at the end: nothing moves
  EXPECT_EQ(strip.GetCurrentWorldViewIndex(), 2);
  screen->MoveToPreviousWorld();
  EXPECT_TRUE(screen->GetRightArrow()->activeSelf());
  Advance(0.5);  // the strip has come to rest one card from the start
  auto* container = screen->GetScrollController().containerToMove.Get();
  // The container shifts left by one card width plus one gap for each index, so index 1 rests at
  // -oneCard.
  const float oneCard = WorldView::WIDTH + WorldSelectionScrollController::SPACING;
  EXPECT_NEAR(container->anchoredPosition().x, -oneCard, 0.5f);

  // Confirmed, the middle world is current; reopened, the strip and the current card agree on it.
  screen->OnConfirmButtonClick();
  // Confirming has to store the choice as well as open the mission list, because the reopened page
  // reads it back.
  EXPECT_EQ(worlds->GetCurrentWorld(), worlds->worlds[1]);
  EXPECT_TRUE(Visible(ScreenNames::MISSION_SELECTION));
  screen = OpenWorlds();
  EXPECT_EQ(screen->GetScrollController().GetCurrentWorldView()->GetWorldId(), worlds->worlds[1]->GetId());
  // Only the one frame in OpenWorlds has passed, so the strip is placed on the chosen world at
  // once and does not slide there.
  EXPECT_NEAR(container->anchoredPosition().x, -oneCard, 0.5f);
  EXPECT_TRUE(screen->GetLeftArrow()->activeSelf());

  // An empty list shows no card and confirms nothing.
  UIManager::Show(ScreenNames::WORLD_SELECTION, std::make_shared<WorldSelectionParameter>(std::vector<WorldData>{}));
  Frame();
  // With no cards there is no current view, so confirming has to cope with null and leave the page
  // open.
  EXPECT_EQ(screen->GetScrollController().GetCurrentWorldView(), nullptr);
  screen->OnConfirmButtonClick();
  EXPECT_TRUE(Visible(ScreenNames::WORLD_SELECTION));
}

TEST_F(CampaignScreensTest, MissionButtonsShowTheStoredStarsAndPlayTheirMission) {
  World* world = worlds->worlds[0];
  // Mission numbers start at 1 and buttons at 0: two stars for mission 3 show on button 2, with
  // icons 0 and 1 lit and icon 2 dark. They are saved before the list is shown, so it has them to
  // read.
  PrefsManager::SaveStars(world->GetId(), 3, 2);
  UIManager::Show(ScreenNames::MISSION_SELECTION, std::make_shared<MissionSelectionParameter>(world, world->GetMissionsData()));
  Frame();
  auto* screen = ScreenAs<MissionSelection>(ScreenNames::MISSION_SELECTION);
  ASSERT_EQ(screen->GetButtons().size(), world->GetMissionsData().size());
  SelectMissionButton* third = screen->GetButtons()[2];
  const std::vector<MissionStarIcon*>& icons = third->starIcons;
  EXPECT_TRUE(icons[0]->IsShown());
  EXPECT_TRUE(icons[1]->IsShown());
  EXPECT_FALSE(icons[2]->IsShown());
  // Mission 1 has nothing stored; a lit star here would mean the stars of one mission show on
  // another.
  EXPECT_FALSE(screen->GetButtons()[0]->starIcons[0]->IsShown());
  third->OnClick();
  // The click has to pick the mission as well as start the game, or the run would begin on a
  // different one.
  EXPECT_EQ(world->GetCurrentMission()->GetMissionNumber(), 3);
  EXPECT_EQ(calls.playGame, 1);
}

TEST_F(CampaignScreensTest, EndScreenTellsTheResultAndEveryCampaignScreenHasItsWayBack) {
  // A current world is chosen up front, as the mission list is later opened without being told
  // which world it belongs to.
  worlds->SelectWorldById(worlds->worlds[0]->GetId());
  auto defeat = std::make_shared<EndGameParameter>(
      false, 0, std::vector<MissionReward>{{MissionRewardType::SOFT_CURRENCY, 50}, {MissionRewardType::EXPERIENCE, 10}});
  UIManager::Show(ScreenNames::END_GAME, defeat);
  Frame();
  auto* end = ScreenAs<EndGame>(ScreenNames::END_GAME);
  EXPECT_EQ(end->GetLevelNameText(), EndGame::FAIL_TITLE);
  for (MissionStarIcon* s : end->GetStars()) EXPECT_FALSE(s->IsShown());
  ASSERT_EQ(end->GetRewardItems().size(), 2u);
  EXPECT_EQ(end->GetRewardItems()[1]->rewardNameText->text(), EndGame::RewardName(MissionRewardType::EXPERIENCE));
  // EXPERIENCE has no name of its own and gets the fallback text, yet its reward item is still
  // listed.
  EXPECT_EQ(EndGame::RewardName(MissionRewardType::EXPERIENCE), "Unknown reward");

  // The same screen is shown again while open, so the title must change and the two reward items
  // of the defeat must go.
  UIManager::Show(ScreenNames::END_GAME, std::make_shared<EndGameParameter>(true, 3, std::vector<MissionReward>{}));
  Frame();
  EXPECT_EQ(end->GetLevelNameText(), EndGame::VICTORY_TITLE);
  EXPECT_TRUE(end->GetRewardItems().empty());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(end->GetStars()[i]->IsShown());
    // The stars come in one after another, with delays of 0, 0.2 and 0.4.
    EXPECT_FLOAT_EQ(end->GetStars()[i]->GetDelay(), 0.2f * static_cast<float>(i));
  }

  // The back key leads from the end screen and from the mission list to the worlds; their menu
  // buttons to the menu; confirm on the end screen to the mission list.
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Visible(ScreenNames::WORLD_SELECTION));
  UIManager::Show(ScreenNames::MISSION_SELECTION);
  Frame();
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Visible(ScreenNames::WORLD_SELECTION));
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Visible(ScreenNames::GAME_MODE_SELECTION));
  UIManager::Show(ScreenNames::END_GAME, defeat);
  Frame();
  end->OnConfirmButtonClick();
  EXPECT_TRUE(Visible(ScreenNames::MISSION_SELECTION));
  ScreenAs<MissionSelection>(ScreenNames::MISSION_SELECTION)->OnMenuButtonClick();
  EXPECT_TRUE(Visible(ScreenNames::MENU));
  // No frame runs before the button this time; it has to work straight after Show.
  UIManager::Show(ScreenNames::END_GAME, defeat);
  end->OnMenuButtonClick();
  EXPECT_TRUE(Visible(ScreenNames::MENU));
}

}  // namespace
}  // namespace tarvik::test
