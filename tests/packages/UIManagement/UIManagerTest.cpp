/*
 * Pins down how UIManager registers screens, switches between them and keeps the stack used for
 * going back, with small probe screens in place of the game's own. A test adds its screens under
 * one canvas and then starts the manager, which finds, initialises and hides them; the order
 * matters, since registration happens at that moment. The probes write the calls they receive into
 * one shared journal, so the order of calls across screens can be compared as a single list.
 * Between steps the tests also read the current screen, the active screens and the stack from the
 * manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UIManagement/PopupScreen.h"
#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using namespace Com::Quenlow::UI;
using engine::ui::Canvas;
using engine::ui::RectTransform;

// Records every call the manager makes on a screen, in one shared journal.
class ProbeScreen : public UIScreen {
 public:
  // The journal belongs to the fixture; the screen only borrows the pointer.
  explicit ProbeScreen(std::vector<std::string>* journal) : journal_(journal) {}
  void Init() override {
    UIScreen::Init();
    Note("init");
  }
  void Show(UIScreenParameterPtr p) override {
    UIScreen::Show(std::move(p));
    // Noted after the base call, so an entry means that the base class has already done its part.
    Note("show");
  }
  void Hide() override {
    UIScreen::Hide();
    Note("hide");
  }
  // Does not call the base class, so a back press is only recorded and the screen stays as it is.
  void OnBackButtonClick(bool device) override { Note(device ? "back(device)" : "back"); }
  void OnOverlappedStart(UIScreen* o) override { Note("overlapStart:" + o->gameObject()->name()); }
  void OnOverlappedEnd(UIScreen* o) override { Note("overlapEnd:" + o->gameObject()->name()); }

 private:
  void Note(const std::string& what) { journal_->push_back(gameObject()->name() + "." + what); }
  std::vector<std::string>* journal_;
};

// Keeps PopupScreen's own Init and Hide and records only showing and overlaps, so the content's
// scale animation runs as it does in a real popup.
class ProbePopup : public PopupScreen {
 public:
  explicit ProbePopup(std::vector<std::string>* journal) : journal_(journal) {}
  void Show(UIScreenParameterPtr p) override {
    PopupScreen::Show(std::move(p));
    journal_->push_back(gameObject()->name() + ".show");
  }
  void OnOverlappedStart(UIScreen* o) override {
    journal_->push_back(gameObject()->name() + ".overlapStart:" + o->gameObject()->name());
  }
  void OnOverlappedEnd(UIScreen* o) override {
    journal_->push_back(gameObject()->name() + ".overlapEnd:" + o->gameObject()->name());
  }

 private:
  std::vector<std::string>* journal_;
};

// Carries a number so that a test can tell whose parameters came back.
struct Param : IUIScreenParameter {
  explicit Param(int v) : value(v) {}
  int value;
};

class UIManagerTest : public tarvik::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::ui::Display::Reset();
    canvas = Canvas::Create(scene());
    root = canvas->gameObject();
  }

  // Screens are siblings under the canvas, and a screen added later is drawn above the earlier
  // ones. The order of AddScreen calls therefore decides who is told about an overlap.
  ProbeScreen* AddScreen(const std::string& name, bool popup = false, bool stackable = true) {
    RectTransform* rt = engine::ui::CreateUIObject(name, root->transform());
    rt->Stretch();
    auto* s = rt->gameObject()->AddComponent<ProbeScreen>(&journal);
    s->SetPopup(popup);
    s->SetStackable(stackable);
    return s;
  }

  ProbePopup* AddPopup(const std::string& name) {
    RectTransform* rt = engine::ui::CreateUIObject(name, root->transform());
    auto* s = rt->gameObject()->AddComponent<ProbePopup>(&journal);
    s->SetPopup(true);
    return s;
  }

  // Call it after all screens have been added. It also clears the init entries, so the journal
  // starts with the first call the test itself causes.
  UIManager* StartManager() {
    manager = root->AddComponent<UIManager>();
    journal.clear();
    return manager;
  }

  // Lists the oldest entry first; the last name is the screen that going back would show.
  std::vector<std::string> StackNames() const {
    std::vector<std::string> out;
    for (const auto& e : manager->GetBackScreenStack()) out.push_back(e.GetScreenName());
    return out;
  }

  // Hands over the recorded calls and leaves the journal empty, so the next comparison covers only
  // what happened since.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Canvas* canvas = nullptr;
  engine::GameObject* root = nullptr;
  UIManager* manager = nullptr;
  std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

TEST_F(UIManagerTest, RegistrationInitialisesAndHidesEveryScreenIncludingInactiveAndNested) {
  ProbeScreen* a = AddScreen("A");
  ProbeScreen* b = AddScreen("B");
  b->gameObject()->SetActive(false);
  RectTransform* holder = engine::ui::CreateUIObject("Holder", root->transform());
  RectTransform* nestedRt = engine::ui::CreateUIObject("Nested", holder->transform());
  nestedRt->gameObject()->AddComponent<ProbeScreen>(&journal);

  // Added directly, because StartManager would clear the init entries that this test reads.
  root->AddComponent<UIManager>();
  // There are no hide entries: at registration the screens are made invisible without a call to
  // their Hide. B is found although it is inactive, and Nested although it sits one level deeper.
  EXPECT_EQ(journal, (Names{"A.init", "B.init", "Nested.init"}));
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  EXPECT_EQ(UIManager::GetScreenByName("A"), a);
  EXPECT_NE(UIManager::GetScreenByName("Nested"), nullptr);
  EXPECT_EQ(UIManager::GetScreenByName("Missing"), nullptr);
  EXPECT_EQ(UIManager::GetMainCanvas(), canvas);
}

TEST_F(UIManagerTest, UnknownNamesAndNullReferencesWarnAndChangeNothing) {
  AddScreen("Menu");
  StartManager();
  UIManager::Show("Menu");
  UIManager::Show("Nope");
  UIManager::Hide("Nope");
  EXPECT_TRUE(log.Contains("[ScreenManager]: {ShowScreen} Tela Nope nao encontrada."));
  EXPECT_TRUE(log.Contains("[ScreenManager]: {HideScreen} Tela Nope nao encontrada."));
  // A failed lookup must not disturb the current screen or push it onto the stack.
  EXPECT_EQ(manager->GetCurrentScreen(), UIManager::GetScreenByName("Menu"));
  EXPECT_TRUE(StackNames().empty());
}

TEST_F(UIManagerTest, BackAndForthNavigationNeverGrowsTheStack) {
  AddScreen("A");
  AddScreen("B");
  StartManager();
  auto pa = std::make_shared<Param>(1);
  UIManager::Show("A", pa);
  UIManager::Show("B");
  ASSERT_EQ(StackNames(), (Names{"A"}));
  EXPECT_EQ(manager->GetBackScreenStack().back().GetParameters(), pa);
  // The old screen is hidden before the new one is shown.
  EXPECT_EQ(Take(), (Names{"A.show", "A.hide", "B.show"}));

  // A is on top of the stack, so showing it counts as going back: its entry is popped and B is not
  // pushed. Otherwise each round trip would leave more entries behind.
  UIManager::Show("A", pa);
  EXPECT_TRUE(StackNames().empty());
  UIManager::Show("B");
  UIManager::Show("A");
  UIManager::Show("B");
  EXPECT_EQ(StackNames(), (Names{"A"}));
}

TEST_F(UIManagerTest, BackToPreviousScreenReturnsWithTheStoredParameters) {
  AddScreen("A");
  AddScreen("B");
  AddScreen("C");
  StartManager();
  UIManager::BackToPreviousScreen();  // empty stack: nothing
  EXPECT_EQ(manager->GetCurrentScreen(), nullptr);

  auto pa = std::make_shared<Param>(7);
  UIManager::Show("A", pa);
  UIManager::Show("B", std::make_shared<Param>(8));
  UIManager::Show("C");
  // The current screen, C, is not on the stack; only the screens it replaced are.
  EXPECT_EQ(StackNames(), (Names{"A", "B"}));

  UIManager::BackToPreviousScreen();
  EXPECT_EQ(manager->GetCurrentScreen()->gameObject()->name(), "B");
  EXPECT_EQ(std::dynamic_pointer_cast<Param>(manager->GetCurrentScreen()->GetParameters())->value, 8);
  UIManager::BackToPreviousScreen();
  // Compares pointers: the very object given to Show comes back, not a copy of it.
  EXPECT_EQ(manager->GetCurrentScreen()->GetParameters(), pa);
  EXPECT_TRUE(StackNames().empty());
  // The screens' parameters survive hiding.
  EXPECT_EQ(std::dynamic_pointer_cast<Param>(UIManager::GetScreenByName("B")->GetParameters())->value, 8);
}

TEST_F(UIManagerTest, ShowingTheCurrentScreenAgainReplaysItWithoutTouchingTheStack) {
  AddScreen("A");
  AddScreen("B");
  StartManager();
  UIManager::Show("A");
  UIManager::Show("B");
  Take();
  UIManager::Show("B");
  // The current screen is hidden and shown again, but it neither pushes itself nor appears twice
  // among the active screens.
  EXPECT_EQ(Take(), (Names{"B.hide", "B.show"}));
  EXPECT_EQ(StackNames(), (Names{"A"}));
  EXPECT_EQ(manager->GetActiveScreens().size(), 1u);
}

TEST_F(UIManagerTest, ReshowingCurrentScreenThatIsOnTopOfTheStackPopsIt) {
  // Reached when going back with no current screen: the entry stays, then is popped on re-show.
  AddScreen("A");
  AddScreen("B");
  StartManager();
  UIManager::Show("A");
  UIManager::Show("B");
  // Leaves no current screen, while the entry for A stays on the stack.
  UIManager::Hide("B");
  UIManager::BackToPreviousScreen();
  EXPECT_EQ(manager->GetCurrentScreen()->gameObject()->name(), "A");
  EXPECT_EQ(StackNames(), (Names{"A"}));
  UIManager::Show("B");  // A is current and already on top: not pushed twice
  EXPECT_EQ(StackNames(), (Names{"A"}));
  UIManager::Show("A");
  // A was both current and on top of the stack. Showing it pops the entry, or else going back
  // would lead from A to A.
  EXPECT_TRUE(StackNames().empty());
  UIManager::Hide("A");
  // The stack is empty by now, so this does nothing and the next two calls start with no current
  // screen.
  UIManager::BackToPreviousScreen();
  UIManager::Show("A");
  UIManager::Show("A");
  EXPECT_TRUE(StackNames().empty());
}

TEST_F(UIManagerTest, NonStackableScreenIsSkippedWhenGoingBack) {
  AddScreen("Menu");
  AddScreen("InGame", false, /*stackable=*/false);
  AddScreen("GameOver");
  StartManager();
  UIManager::Show("Menu");
  UIManager::Show("InGame");
  UIManager::Show("GameOver");
  // InGame was replaced by GameOver without being pushed, so one step back from GameOver leads
  // straight to Menu.
  EXPECT_EQ(StackNames(), (Names{"Menu"}));
  UIManager::BackToPreviousScreen();
  EXPECT_EQ(manager->GetCurrentScreen()->gameObject()->name(), "Menu");
}

TEST_F(UIManagerTest, PopupsLeaveCurrentScreenAndStackAlone) {
  AddScreen("A");
  AddScreen("B");
  ProbeScreen* popup = AddScreen("Popup", true);
  StartManager();
  UIManager::Show("A");
  UIManager::Show("B");
  UIManager::Show("Popup");
  UIManager::Show("Popup");
  EXPECT_EQ(manager->GetCurrentScreen()->gameObject()->name(), "B");
  EXPECT_EQ(StackNames(), (Names{"A"}));
  // The second Show runs the popup's Show again, as the count below confirms, but adds no second
  // entry to the list. The two active screens are B and the popup.
  EXPECT_EQ(manager->GetActiveScreens().size(), 2u) << "listed once though shown twice";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Popup.show"), 2);

  // A popup stays up while full screens change underneath it.
  UIManager::Show("A");
  EXPECT_TRUE(popup->IsVisible());
  UIManager::Hide("Popup");
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_EQ(manager->GetCurrentScreen()->gameObject()->name(), "A");
  // Showing A popped its entry, as it does without a popup; the popup took no part in it.
  EXPECT_TRUE(StackNames().empty());
}

TEST_F(UIManagerTest, HidingCurrentScreenLeavesNoneAndNextShowPushesNothing) {
  AddScreen("A");
  AddScreen("B");
  StartManager();
  UIManager::Show("A");
  UIManager::Hide("A");
  EXPECT_EQ(manager->GetCurrentScreen(), nullptr);
  UIManager::Hide("A");  // not visible: silently ignored
  // The second Hide never reached the screen.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.hide"), 1);
  // With no current screen there is nothing to push, so B starts with an empty stack.
  UIManager::Show("B");
  EXPECT_TRUE(StackNames().empty());
  // Hiding a known but hidden screen is no error, unlike hiding an unknown name, which logs a
  // warning.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0u);
}

TEST_F(UIManagerTest, OverlapNotificationsFollowTriggerAndDrawingOrder) {
  AddScreen("Below");
  AddScreen("Menu");
  ProbeScreen* endOnly = AddScreen("EndOnly", true);
  // The trigger belongs to the screen that covers others and says which of its own moves are
  // announced. It does not limit what this screen hears: EndOnly is still told when Both opens
  // above it.
  endOnly->SetOverlapTriggerFired(OverlapTrigger::End);
  ProbeScreen* silent = AddScreen("Silent", true);
  silent->SetOverlapTriggerFired(OverlapTrigger::None);
  AddScreen("Both", true);
  StartManager();

  // After these three calls Menu is current and Below is hidden, so Below gets none of the notices
  // that follow although it is drawn lowest.
  UIManager::Show("Menu");
  UIManager::Show("Below", nullptr);  // full screen: Menu replaced, nothing under it
  UIManager::Show("Menu");
  Take();

  UIManager::Show("EndOnly");
  EXPECT_EQ(Take(), (Names{"EndOnly.show"}));
  UIManager::Show("Both");
  // Both lower visible screens, in the order they were first shown; Menu is current.
  EXPECT_EQ(Take(), (Names{"Both.show", "Menu.overlapStart:Both", "EndOnly.overlapStart:Both"}));
  UIManager::Show("Silent");
  EXPECT_EQ(Take(), (Names{"Silent.show"}));
  UIManager::Hide("Silent");
  EXPECT_EQ(Take(), (Names{"Silent.hide"}));
  UIManager::Hide("EndOnly");
  // Both is still open here but drawn above EndOnly, so only Menu is told.
  EXPECT_EQ(Take(), (Names{"EndOnly.hide", "Menu.overlapEnd:EndOnly"}));
  // A screen drawn above the closing one hears nothing.
  UIManager::Hide("Both");
  EXPECT_EQ(Take(), (Names{"Both.hide", "Menu.overlapEnd:Both"}));
}

TEST_F(UIManagerTest, IsOverlapTriggerFiredTable) {
  ProbeScreen* s = AddScreen("S");
  struct Case {
    OverlapTrigger setting, asked;
    bool expected;
  };
  // The setting has to cover all that is asked: Both covers Start, but Start does not cover Both.
  // Asking for None is false even when the setting is None, so comparing the two for equality
  // would not be enough.
  const Case cases[] = {
      {OverlapTrigger::Start, OverlapTrigger::Start, true}, {OverlapTrigger::Start, OverlapTrigger::End, false},
      {OverlapTrigger::Start, OverlapTrigger::Both, false}, {OverlapTrigger::End, OverlapTrigger::End, true},
      {OverlapTrigger::Both, OverlapTrigger::Start, true},  {OverlapTrigger::Both, OverlapTrigger::Both, true},
      {OverlapTrigger::Both, OverlapTrigger::None, false},  {OverlapTrigger::None, OverlapTrigger::None, false},
      {OverlapTrigger::None, OverlapTrigger::Both, false},
  };
  for (const Case& c : cases) {
    s->SetOverlapTriggerFired(c.setting);
    EXPECT_EQ(s->IsOverlapTriggerFired(c.asked), c.expected)
        << static_cast<int>(c.setting) << " asked " << static_cast<int>(c.asked);
  }
}

TEST_F(UIManagerTest, ShowInsideShowSeesTheNewScreenAsCurrent) {
  class Redirect : public UIScreen {
   public:
    void Show(UIScreenParameterPtr p) override {
      UIScreen::Show(std::move(p));
      // Read in the middle of the manager's own Show: the new screen must already be current by
      // then, or the nested call below would push the wrong screen.
      seenCurrent = UIManager::GetInstance()->GetCurrentScreen();
      UIManager::Show("Target");
    }
    UIScreen* seenCurrent = nullptr;
  };
  AddScreen("Start");
  RectTransform* rt = engine::ui::CreateUIObject("Redirect", root->transform());
  auto* redirect = rt->gameObject()->AddComponent<Redirect>();
  AddScreen("Target");
  StartManager();
  UIManager::Show("Start");
  UIManager::Show("Redirect");
  EXPECT_EQ(redirect->seenCurrent, redirect);
  EXPECT_EQ(manager->GetCurrentScreen()->gameObject()->name(), "Target");
  // Start was pushed when Redirect replaced it, and Redirect when the nested call replaced it in
  // turn. Target stays current, so the outer Show must not set the current screen again once the
  // inner one has returned.
  EXPECT_EQ(StackNames(), (Names{"Start", "Redirect"}));
}

TEST_F(UIManagerTest, DeviceBackKeyReachesOnlyVisibleScreensThatEnableIt) {
  ProbeScreen* a = AddScreen("A");
  a->SetEnableDeviceBackButton(true);
  ProbeScreen* b = AddScreen("B", true);
  b->SetEnableDeviceBackButton(false);
  ProbeScreen* c = AddScreen("C", true);
  c->SetEnableDeviceBackButton(true);
  StartManager();
  UIManager::Show("A");
  UIManager::Show("B");
  Frame();
  Take();

  engine::Input::PressKey(engine::KeyCode::Escape);
  Frame();
  // B is visible and lies above A, but it has the key switched off, so it does not swallow the
  // press and A still gets it. C enables the key but is never shown.
  EXPECT_EQ(Take(), (Names{"A.back(device)"}));
  Frame();  // held, not a new press
  engine::Input::ReleaseKey(engine::KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Take().empty());

  // The gamepad's B button takes the same way as Escape and is also reported as a device press.
  engine::Input::PressKey(engine::KeyCode::GamepadB);
  Frame();
  EXPECT_EQ(Take(), (Names{"A.back(device)"}));
  EXPECT_FALSE(c->IsVisible());
}

TEST_F(UIManagerTest, BackKeyThatOpensAPopupDoesNotAlsoCloseIt) {
  // The menu's back key opens the exit popup; the popup's own back key closes it. One press must
  // do one of the two, also once the popup has been open before (started, early in update order).
  class Toggle : public UIScreen {
   public:
    explicit Toggle(std::string target) : target_(std::move(target)) {}
    void OnBackButtonClick(bool) override {
      // One class plays both parts: without a target it is the popup and hides itself, with a
      // target it is the menu and opens that screen only while it is hidden.
      if (target_.empty()) {
        UIManager::Hide(gameObject()->name());
      } else if (!UIManager::GetScreenByName(target_)->IsVisible()) {
        UIManager::Show(target_);
      }
    }

   private:
    std::string target_;
  };
  auto add = [&](const std::string& name, const std::string& target) {
    auto* s = engine::ui::CreateUIObject(name, root->transform())->gameObject()->AddComponent<Toggle>(target);
    s->SetEnableDeviceBackButton(true);
    return s;
  };
  add("Menu", "Exit");
  UIScreen* exit = add("Exit", "");
  exit->SetPopup(true);
  StartManager();
  UIManager::Show("Menu");
  Frame();

  auto press = [&] {
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frame();
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    Frame();
  };
  for (int round = 0; round < 3; ++round) {
    press();
    // If both screens acted on one press, the popup would open and close within it and be found
    // hidden here.
    EXPECT_TRUE(exit->IsVisible()) << "round " << round;
    press();
    EXPECT_FALSE(exit->IsVisible()) << "round " << round;
  }
}

TEST_F(UIManagerTest, SafeAreaRefitsOnlyWhenItChanges) {
  engine::ui::Display::SetSize(1000, 2000);
  engine::ui::Display::SetSafeArea({0, 100, 1000, 1800});
  ProbeScreen* s = AddScreen("Safe");
  s->SetSafeAreaEnabled(true);
  StartManager();
  RectTransform* rt = s->GetSafeAreaTransform();
  ASSERT_EQ(rt, s->gameObject()->GetComponent<RectTransform>()) << "defaults to the screen's own rectangle";
  // The area is given as x, y, width and height, and the anchors are its edges as shares of the
  // display: 100 / 2000 = 0.05 at the bottom and (100 + 1800) / 2000 = 0.95 at the top.
  EXPECT_FLOAT_EQ(rt->anchorMin().y, 0.05f);
  EXPECT_FLOAT_EQ(rt->anchorMax().y, 0.95f);

  // Same area: anchors untouched even if someone moved them.
  UIManager::Show("Safe");
  rt->SetAnchors({0, 0}, {1, 1});
  Frame();
  // A refit in each frame would have brought back 0.05.
  EXPECT_FLOAT_EQ(rt->anchorMin().y, 0.0f);

  // Rotation: a new area is applied on the next frame.
  engine::ui::Display::SetSize(2000, 1000);
  engine::ui::Display::SetSafeArea({100, 0, 1700, 1000});
  Frame();
  // After the turn the same sums apply to the width: 100 / 2000 = 0.05 on the left and (100 +
  // 1700) / 2000 = 0.9 on the right.
  EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.05f);
  EXPECT_FLOAT_EQ(rt->anchorMax().x, 0.9f);
  EXPECT_EQ(s->GetPreviousSafeArea(), (engine::ui::Rect{100, 0, 1700, 1000}));

  // Minimised: the window reports an empty safe area; the last fit stays, nothing becomes NaN.
  engine::ui::Display::SetSafeArea({0, 0, 0, 0});
  Frame();
  EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.05f);
  EXPECT_FLOAT_EQ(rt->anchorMax().x, 0.9f);
}

TEST_F(UIManagerTest, PopupContentScalesInOverThreeTenthsOfASecond) {
  ProbePopup* popup = AddPopup("Pop");
  RectTransform* content = engine::ui::CreateUIObject("Content", popup->transform());
  popup->SetContent(content);
  StartManager();
  UIManager::Show("Pop");
  // Show itself sets the scale to zero, before any frame has run, so the content is never drawn at
  // full size first.
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 0.0f);
  Advance(0.2);
  EXPECT_GT(content->transform()->localScale().x, 1.0f) << "ease-out-back overshoots";
  // Makes 0.4 seconds in all, past the end of the 0.3 second animation, so the overshoot has
  // settled to exactly 1.
  Advance(0.2);
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1.0f);

  // Shown again, the scale replays; the screen's own animations on the content keep running.
  const int slide = engine::Tween::MoveLocalX(content->gameObject(), 300.0f, 1.0f).id();
  UIManager::Show("Pop");
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 0.0f);
  EXPECT_TRUE(engine::Tween::IsTweening(slide));
  Advance(0.4);
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1.0f);
  popup->HideContent();
  Advance(0.4);
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 0.0f);
  // The slide lasts one second and only 0.8 have passed since it began, so it must still be
  // running after both scale animations.
  EXPECT_TRUE(engine::Tween::IsTweening(slide));

  // A popup without content just shows.
  ProbePopup* bare = AddPopup("Bare");
  // This popup was added after the manager had started and is not registered, so the test calls
  // Init and Show itself.
  bare->Init();
  bare->Show(nullptr);
  EXPECT_TRUE(bare->IsVisible());
}

TEST_F(UIManagerTest, IsVisibleInsideScreenTestsTheRectanglesPosition) {
  StartManager();
  RectTransform* rt = engine::ui::CreateUIObject("Probe", root->transform());
  // Anchored to the lower left corner, so the positions below count from there. On a display of
  // 1080 x 1920, (500, 900) lies inside, x = -50 is off the left edge and y = 2000 is above the
  // top.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({500, 900});
  EXPECT_TRUE(UIManager::IsVisibleInsideScreen(rt));
  rt->SetAnchoredPosition({-50, 900});
  EXPECT_FALSE(UIManager::IsVisibleInsideScreen(rt));
  rt->SetAnchoredPosition({500, 2000});
  EXPECT_FALSE(UIManager::IsVisibleInsideScreen(rt));
}

}  // namespace
