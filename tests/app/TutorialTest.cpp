/*
 * Plays the built game scene frame by frame and checks how the four tutorial steps start, finish,
 * get stored and fail. The fixture clears the stored keys, StartUpIntoTheFirstRun builds the scene
 * and answers the startup callbacks, and UntilPlay ticks through to play; Tick also advances the
 * counter from which Journal dates the events it hears. The tests act through the screen's
 * handlers, simulated keys or the aircraft's position, and a lost run goes through EndTheRun
 * before NextRun starts another. The stored keys decide which steps a run stops at, so they are
 * set before that run begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LifecycleFixture.h"
#include "core/CustomEvent.h"
#include "items/ItemManager.h"
#include "items/PowerUpItemHandler.h"
#include "items/TokenItemHandler.h"
#include "missiles/BaseMissile.h"
#include "persistence/PrefsManager.h"
#include "tutorial/MissileTutorialStep.h"
#include "persistence/LocalizationManager.h"
#include "tutorial/TokenTutorialStep.h"
#include "tutorial/TurnASideTextWidget.h"
#include "tutorial/TurnLeftStep.h"
#include "tutorial/TurnRightStep.h"
#include "tutorial/TutorialManager.h"
#include "goals/GoalWidget.h"
#include "ui/InGame.h"
#include "ui/ScreenGallery.h"

namespace tarvik::test {
namespace {

// In the order the steps are played; the first test compares the run's completed list with this
// same order.
const char* const kKeys[] = {"turn left", "turn right", "token", "missile"};
// Asked of each step by name after a lost run: the listener total only tells that something was
// left, the name tells which event.
const char* const kStepEvents[] = {CustomEvent::PLAY,
                                   CustomEvent::TURN_LEFT_START,
                                   CustomEvent::TURN_LEFT_END,
                                   CustomEvent::TURN_RIGHT_START,
                                   CustomEvent::TURN_RIGHT_END,
                                   CustomEvent::TOKEN_COLLECTED,
                                   CustomEvent::MISSILE_CREATED,
                                   CustomEvent::MISSILE_EXPLODED,
                                   CustomEvent::MISSILE_DEACTIVATED,
                                   CustomEvent::PLAYER_DEFEAT,
                                   CustomEvent::TUTORIAL_TURN_LEFT_STEP_COMPLETE,
                                   CustomEvent::TUTORIAL_TURN_RIGHT_STEP_COMPLETE,
                                   CustomEvent::TUTORIAL_TOKEN_STEP_COMPLETE};

// The frame in which each tutorial event was raised.
struct Journal : IEventListener {
  // Takes the counter's address, not its value, because the frame has to be read when an event
  // arrives. The counter must outlive the journal.
  explicit Journal(const uint64_t* frame) : frame(frame) {
    for (const char* e : {CustomEvent::PLAY, CustomEvent::TUTORIAL_TURN_LEFT_STEP_COMPLETE,
                          CustomEvent::TUTORIAL_TURN_RIGHT_STEP_COMPLETE, CustomEvent::TUTORIAL_TOKEN_STEP_COMPLETE,
                          CustomEvent::TUTORIAL_MISSILE_STEP_COMPLETE, CustomEvent::MISSILE_CREATED}) {
      EventManager::AddEventListener(e, this);
      // Kept so that the destructor removes exactly the registrations made here.
      names.emplace_back(e);
    }
  }
  // A journal is local to one test while the event manager is reached statically, so it has to
  // take itself off before it goes.
  ~Journal() override {
    for (const std::string& e : names) EventManager::RemoveEventListener(e, this);
  }
  void HandleEvent(const std::string& name, IEventDispatcher*) override { seen.push_back({name, *frame}); }
  int Count(const std::string& name) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& s : seen) n += s.first == name;
    return n;
  }
  // Gives the first occurrence only; a later event of the same name doesn't change the answer.
  uint64_t FrameOf(const std::string& name) const {
    for (const auto& s : seen) {
      if (s.first == name) return s.second;
    }
    // Not seen. The counter starts at 0 and goes up by one, so no real frame reaches this value.
    return ~0ull;
  }
  const uint64_t* frame;
  std::vector<std::string> names;
  std::vector<std::pair<std::string, uint64_t>> seen;
};

// The real game scene and screens, a new player on a fresh store, the phone services scripted.
class Tutorial : public Lifecycle {
 protected:
  // The base set-up runs first, then the four keys are deleted, so a test begins with no step done
  // unless it stores some itself.
  void SetUp() override {
    Lifecycle::SetUp();
    for (const char* key : kKeys) engine::PlayerPrefs::DeleteKey(PrefsManager::TUTORIAL_PREFIX + std::string(key));
    SaveManger::Discard();
  }

  // The order matters: the observers checked here are expected only after the scene is built and
  // one frame has run. That frame bypasses Tick and isn't counted. A failed ASSERT leaves this
  // helper only, not the test that called it.
  void StartUpIntoTheFirstRun() {
    ASSERT_TRUE(app::BuildGameSceneOrReport(scene(), game));
    Frame(kFrame);
    ASSERT_NE(firebaseObserver, nullptr);
    firebaseObserver->OnFirebaseInitializationComplete(false);
    ASSERT_EQ(loginObservers.size(), 1u);
    loginObservers.front()->OnSocialLoginUnavailable();
    UntilPlay();
  }
  // Through the countdown to the frame after "PLAY" (a returning player closes the goal panel
  // that comes before it).
  void UntilPlay() {
    // Gives up after 600 ticks, so a game that never starts fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 10 * 60 && !Game().IsPlaying(); ++i) {
      // The screen may not be there yet, hence the null check. A visible goal panel is closed on
      // ticks 29, 59, 89 and so on, which leaves it some frames on view first.
      if (GoalWidget* goals = Screen() ? Screen()->GetGoalWidget() : nullptr; goals && goals->IsVisible() && i % 30 == 29) {
        Screen()->OnCloseGoalsButtonClick();
      }
      Tick();
    }
    ASSERT_TRUE(Game().IsPlaying());
  }
  void Tick() {
    // Counted before the frame runs, so events raised during it carry its own number.
    ++frame;
    Frame(kFrame);
  }
  void Play(double seconds) {
    // Runs whole frames only, so the time played can overshoot the request by a part of a frame.
    for (double t = 0; t < seconds; t += kFrame) Tick();
  }
  // A shielded aircraft, so that only the test decides when the run ends.
  void PlayShielded(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      // Renewed before each frame, so a shield lost in the last one doesn't leave the aircraft
      // bare in the next.
      game.player->EnableShield();
      Tick();
    }
  }
  // Tests the condition before each tick and once more at the end, so one already true costs no
  // frame and one met by the last tick still counts. A predicate with side effects must bear being
  // called again.
  template <class Predicate>
  bool PlayShieldedUntil(Predicate done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += kFrame) {
      game.player->EnableShield();
      Tick();
    }
    return done();
  }
  // The run is lost with no continue on offer: "GameOver", then the game resets for the next run.
  void EndTheRun() {
    // The shield left by the last PlayShielded has to go first, or the crash might not end the
    // run.
    game.player->DisableShield();
    Crash();
    ASSERT_FALSE(Game().IsPlaying());
  }
  // Goes through the countdown again on the same scene; the stored keys as they stand now decide
  // which steps are played.
  void NextRun() {
    Game().PlayGame();
    UntilPlay();
  }

  // Null when there is no such screen or it is of another type.
  InGame* Screen() { return dynamic_cast<InGame*>(UIManager::GetScreenByName("InGame")); }
  // An area counts as lit by its alpha alone; a missing one counts as unlit.
  static bool Lit(engine::ui::Image* area) { return area && area->GetAlpha() > 0.0f; }
  bool LeftLit() { return Lit(Screen()->turnLeftButtonImage.Get()); }
  bool RightLit() { return Lit(Screen()->turnRightButtonImage.Get()); }
  static bool Stored(const char* key) { return PrefsManager::IsTutorialStepDone(key); }
  MissileManager& Missiles() { return *game.missiles.manager; }
  bool PowerUpsOn() { return game.items.powerUps->IsItemCreationEnabled(); }
  bool TokensOn() { return game.items.tokens->IsItemCreationEnabled(); }
  // Listeners the steps hold on the bus, over every event they use.
  size_t StepListeners() {
    // Summed over all steps, so zero means that not one of them is still registered.
    size_t n = 0;
    for (TutorialStep* step : game.tutorial.manager->GetTutorialSteps()) n += step->ListenedEventCount();
    return n;
  }
  // Null for no missile and also for several, so a non-null result proves there is exactly one.
  BaseMissile* OnlyMissile() {
    const auto& m = Missiles().GetMissiles();
    return m.size() == 1 ? m.front() : nullptr;
  }
  // Past the turning and token steps, into the missile step's warning.
  void IntoTheMissileStep() {
    // Only stores the three keys. It has to come before the run starts, which then passes those
    // steps and stops at the missile.
    for (const char* key : {"turn left", "turn right", "token"}) PrefsManager::SetTutorialStepDone(key);
  }

  // Ticks so far, read by Journal through a pointer.
  uint64_t frame = 0;
};

// One unbroken run: each section starts from the state the step before it left, so the sections
// can't be reordered.
TEST_F(Tutorial, ANewPlayerMeetsTheFourStepsInTheirOrderAndEachIsStored) {
  // Registered before the start-up so that no early event is missed.
  Journal journal(&frame);
  StartUpIntoTheFirstRun();
  const TutorialWorld& t = game.tutorial;

  // Turn left: the area lit, its instruction with the keys, nothing in the sky.
  EXPECT_TRUE(t.turnLeft->IsPlaying());
  EXPECT_TRUE(LeftLit());
  EXPECT_FALSE(RightLit());
  EXPECT_TRUE(t.turnLeft->widgets[0]->IsShown());
  EXPECT_FALSE(Missiles().IsMissileCreationEnabled());
  EXPECT_FALSE(TokensOn());
  EXPECT_FALSE(PowerUpsOn());
  // Pressed and let go within the delay: done, the release instruction never shown.
  Screen()->OnTurnLeftButtonEnter();
  EXPECT_FALSE(LeftLit());
  EXPECT_FALSE(t.turnLeft->widgets[0]->IsShown());
  // Shorter than the delay after which the release instruction appears; the turn right part below
  // finds that delay between about 0.7 and 1.0 s.
  Play(0.5);
  EXPECT_FALSE(t.turnLeft->releaseWidgets[0]->IsShown());
  Screen()->OnTurnLeftButtonExit();
  // The step is finished in the frame after the button is let go.
  Tick();
  EXPECT_TRUE(Stored("turn left"));
  EXPECT_FALSE(t.turnLeft->releaseWidgets[0]->IsShown());
  EXPECT_FALSE(LeftLit());

  // Turn right, by its key: held past the delay, the release instruction and the light come back.
  ASSERT_TRUE(t.turnRight->IsPlaying());
  EXPECT_TRUE(RightLit());
  engine::Input::PressKey(engine::KeyCode::D);
  Tick();
  EXPECT_FALSE(RightLit());
  // With the tick before it this is just over 0.7 s of holding, and the next call brings it past
  // 1.0 s, so the delay has to run out between the two.
  Play(0.7);
  EXPECT_FALSE(t.turnRight->releaseWidgets[0]->IsShown());
  Play(0.3);
  EXPECT_TRUE(t.turnRight->releaseWidgets[0]->IsShown());
  EXPECT_TRUE(RightLit());
  // Holding the key isn't enough: the step is stored only after the release.
  EXPECT_FALSE(Stored("turn right"));
  engine::Input::ReleaseKey(engine::KeyCode::D);
  // The release of a key is first noticed inside a tick, while the button handler above was called
  // directly; hence two ticks here and one there.
  Tick();
  Tick();
  EXPECT_TRUE(Stored("turn right"));
  EXPECT_FALSE(RightLit());
  EXPECT_FALSE(t.turnRight->releaseWidgets[0]->IsShown());

  // Token: one token in the sky, no power-ups, no missile; the instructions stay 5 s.
  ASSERT_TRUE(t.token->IsPlaying());
  EXPECT_TRUE(TokensOn());
  EXPECT_FALSE(PowerUpsOn());
  EXPECT_EQ(game.items.tokens->ItemCount(), 1);
  // 4.8 s and then 5.2 s in all: the two checks enclose the 5 s limit from both sides.
  PlayShielded(4.8);
  EXPECT_TRUE(t.token->widgets[0]->IsShown());
  PlayShielded(0.4);
  EXPECT_FALSE(t.token->widgets[0]->IsShown());
  PlayShielded(3.0);
  EXPECT_EQ(journal.Count(CustomEvent::MISSILE_CREATED), 0) << "no missile during the token step";
  // Flown through, as a player does.
  GameItem* token = game.items.tokens->GetItems().front().Get();
  ASSERT_NE(token, nullptr);
  // The predicate does the flying: before each tick it puts the aircraft on the token, so the
  // pick-up comes from the game's own frame, and then asks whether the step is stored.
  ASSERT_TRUE(PlayShieldedUntil(
      [&] {
        // The list can be empty once the token is taken, and front() on an empty list is
        // undefined.
        if (GameItem* item = game.items.tokens->GetItems().empty() ? nullptr : game.items.tokens->GetItems().front().Get()) {
          game.player->transform()->SetPosition(item->transform()->position());
        }
        return Stored("token");
      },
      2.0));
  EXPECT_TRUE(PowerUpsOn()) << "power-ups come back with the token";

  // Missile: 5 s of warning with creation off, then exactly one slow tutorial missile.
  ASSERT_TRUE(t.missile->IsPlaying());
  EXPECT_FALSE(Missiles().IsMissileCreationEnabled());
  // Just short of the 5 s, so the warning must still show and no missile may exist; the wait after
  // it allows 3 s more for the creation.
  PlayShielded(4.9);
  EXPECT_TRUE(t.missile->widgets[0]->IsShown());
  EXPECT_EQ(journal.Count(CustomEvent::MISSILE_CREATED), 0);
  ASSERT_TRUE(PlayShieldedUntil([&] { return journal.Count(CustomEvent::MISSILE_CREATED) > 0; }, 3.0));
  EXPECT_FALSE(t.missile->widgets[0]->IsShown());
  ASSERT_NE(OnlyMissile(), nullptr);
  EXPECT_EQ(OnlyMissile()->GetMissileType(), MissileType::TUTORIAL_MISSILE);
  // The request is used up by that one missile; left on, it would make later ones tutorial
  // missiles too.
  EXPECT_FALSE(Missiles().IsTutorialMissileEnabled()) << "only the first missile is the tutorial one";
  // It hits the shield or burns out: either ends the step.
  ASSERT_TRUE(PlayShieldedUntil([] { return Stored("missile"); }, 30.0));
  EXPECT_TRUE(game.tutorial.manager->IsComplete());
  EXPECT_EQ(journal.Count(CustomEvent::TUTORIAL_MISSILE_STEP_COMPLETE), 1);
  EXPECT_EQ(StepListeners(), 0u) << "a finished tutorial listens to nothing";
  EXPECT_TRUE(Missiles().IsMissileCreationEnabled());
  // The missiles after it are ordinary ones.
  ASSERT_TRUE(PlayShieldedUntil(
      [&] {
        for (const BaseMissile* m : Missiles().GetMissiles()) {
          if (m && m->GetMissileType() != MissileType::TUTORIAL_MISSILE) return true;
        }
        return false;
      },
      10.0));
  EXPECT_EQ(game.tutorial.manager->GetCompletedInRun(),
            (std::vector<std::string>{"turn left", "turn right", "token", "missile"}));
}

TEST_F(Tutorial, TheTurnHintNamesTheKeysAndAConnectedGamepadsButtons) {
  StartUpIntoTheFirstRun();
  auto* hint = dynamic_cast<TurnASideTextWidget*>(game.tutorial.turnLeft->widgets[0]);
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->IsShown());
  // The expected lines come from the same localization table as the hint, so the test doesn't
  // depend on the wording.
  const std::string keys = LocalizationManager::GetText("tutorial.keys-left");
  const std::string pad = LocalizationManager::GetText("tutorial.gamepad-left");
  EXPECT_EQ(hint->keysText->text(), keys);
  // Plugged in while the hint shows: its line appears; pulled out: it goes.
  engine::Input::SetGamepadCount(1);
  // The hint follows the gamepad count during a frame, so each change needs a tick before its text
  // is read.
  Tick();
  EXPECT_EQ(hint->keysText->text(), keys + "\n" + pad);
  engine::Input::SetGamepadCount(0);
  Tick();
  EXPECT_EQ(hint->keysText->text(), keys);
  // The gamepad's d-pad does the step as a finger does.
  engine::Input::PressKey(engine::KeyCode::GamepadDpadLeft);
  Tick();
  engine::Input::ReleaseKey(engine::KeyCode::GamepadDpadLeft);
  Tick();
  Tick();
  EXPECT_TRUE(Stored("turn left"));
}

TEST_F(Tutorial, StepsStoredAsDonePassStraightThroughWithinTheDispatchOfPlay) {
  // Stored before the start-up, because the steps are judged when the run begins.
  for (const char* key : kKeys) PrefsManager::SetTutorialStepDone(key);
  Journal journal(&frame);
  StartUpIntoTheFirstRun();
  const uint64_t play = journal.FrameOf(CustomEvent::PLAY);
  // Without this check two events that never came would both give ~0ull and the next comparison
  // would pass.
  ASSERT_NE(play, ~0ull);
  // The last step's completion bears the frame number of PLAY itself, so the whole chain ran
  // within one tick.
  EXPECT_EQ(journal.FrameOf(CustomEvent::TUTORIAL_MISSILE_STEP_COMPLETE), play);
  // Creation is the mode's: on, untouched by the tutorial.
  EXPECT_TRUE(Missiles().IsMissileCreationEnabled());
  EXPECT_TRUE(TokensOn());
  EXPECT_TRUE(PowerUpsOn());
  EXPECT_FALSE(LeftLit());
  EXPECT_FALSE(RightLit());
  for (TutorialStep* step : game.tutorial.manager->GetTutorialSteps()) EXPECT_FALSE(step->IsPlaying());
  EXPECT_EQ(StepListeners(), 0u);
  // Steps passed because they were already stored don't count as completed in this run.
  EXPECT_TRUE(game.tutorial.manager->GetCompletedInRun().empty());
}

TEST_F(Tutorial, ADefeatInTheMissileStepLeavesItUndoneStopsEverythingAndItAloneComesBack) {
  // Lost during the warning (the tutorial missile asked for, not yet made; another threat hit),
  // and lost to the tutorial missile itself.
  for (bool missileMade : {false, true}) {
    SCOPED_TRACE(missileMade ? "hit after the tutorial missile came" : "hit during the warning");
    if (!missileMade) {
      IntoTheMissileStep();
      StartUpIntoTheFirstRun();
    } else {
      NextRun();
    }
    MissileTutorialStep* step = game.tutorial.missile;
    ASSERT_TRUE(step->IsPlaying());
    EXPECT_FALSE(game.tutorial.turnLeft->IsPlaying());
    EXPECT_FALSE(LeftLit());
    // The four events named in the loop further down. Once the missile has been made only three
    // listeners remain.
    EXPECT_EQ(step->ListenedEventCount(), 4u);
    if (missileMade) {
      ASSERT_TRUE(PlayShieldedUntil([&] { return OnlyMissile() != nullptr; }, 8.0));
      EXPECT_EQ(step->ListenedEventCount(), 3u);
    } else {
      // The warning is over; the tutorial missile is due on the next creation.
      PlayShielded(5.0);
      ASSERT_TRUE(step->IsReadyToStart());
      // Holds back the missile that is due, so the run is lost while the request for it is still
      // pending.
      Missiles().DisableMissileCreation(false);
      EXPECT_TRUE(Missiles().IsTutorialMissileEnabled());
    }
    EndTheRun();
    EXPECT_FALSE(Stored("missile"));
    EXPECT_EQ(step->ListenedEventCount(), 0u);
    for (const char* e : {CustomEvent::MISSILE_CREATED, CustomEvent::MISSILE_EXPLODED, CustomEvent::MISSILE_DEACTIVATED,
                          CustomEvent::PLAYER_DEFEAT}) {
      EXPECT_FALSE(step->IsListeningTo(e)) << e;
    }
    EXPECT_FALSE(Missiles().IsTutorialMissileEnabled());
    // The lost step is reported as failed in this run, and the passed ones are not.
    EXPECT_EQ(game.tutorial.manager->GetFailedInRun(), std::vector<std::string>{"missile"});
  }
  // The next run: the missile step again, the others passed through.
  NextRun();
  EXPECT_TRUE(game.tutorial.missile->IsPlaying());
  EXPECT_FALSE(LeftLit());
  EXPECT_TRUE(PowerUpsOn());
}

TEST_F(Tutorial, ARunEndingMidStepLeavesNothingForTheNextRun) {
  struct Case {
    const char* name;
    // Keys stored before the run; the first step not among them is where the run stops.
    std::vector<const char*> done;
    // Leaves the left area pressed when the run ends, with no exit call before it.
    bool holdLeft;
  };
  const Case cases[] = {
      {"turn left, its area held", {}, true},
      {"token", {"turn left", "turn right"}, false},
      {"missile warning", {"turn left", "turn right", "token"}, false},
  };
  // The scene is built once; the later cases go on with the same game, so anything left by one
  // case would show in the next.
  bool started = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before this one ended with all four keys stored, so they are cleared again.
    for (const char* key : kKeys) engine::PlayerPrefs::DeleteKey(PrefsManager::TUTORIAL_PREFIX + std::string(key));
    for (const char* key : c.done) PrefsManager::SetTutorialStepDone(key);
    if (!started) {
      StartUpIntoTheFirstRun();
      started = true;
    } else {
      NextRun();
    }
    if (c.holdLeft) Screen()->OnTurnLeftButtonEnter();
    PlayShielded(1.0);
    // Proves there is something to clean up; otherwise the zero after the defeat would say
    // nothing.
    ASSERT_GT(StepListeners(), 0u);
    // From here the log holds only what this defeat and the next run write.
    log.Clear();
    EndTheRun();

    EXPECT_EQ(StepListeners(), 0u);
    for (const char* e : kStepEvents) {
      for (TutorialStep* step : game.tutorial.manager->GetTutorialSteps()) EXPECT_FALSE(step->IsListeningTo(e)) << e;
    }
    for (TutorialStep* step : game.tutorial.manager->GetTutorialSteps()) {
      EXPECT_FALSE(step->IsPlaying());
      for (TutorialWidget* w : step->widgets) EXPECT_FALSE(w->IsShown());
    }
    EXPECT_FALSE(LeftLit());
    EXPECT_FALSE(RightLit());
    EXPECT_FALSE(Missiles().IsTutorialMissileEnabled());

    // A player past the tutorial now: the next run has missiles and items from its start, and
    // re-arming the steps raises no duplicate-listener warning.
    for (const char* key : kKeys) PrefsManager::SetTutorialStepDone(key);
    NextRun();
    EXPECT_FALSE(log.Contains("registrar listener")) << "a step's listener was left from the last run";
    EXPECT_TRUE(Missiles().IsMissileCreationEnabled());
    EXPECT_TRUE(TokensOn());
    EXPECT_TRUE(PowerUpsOn());
    // Ends this run as well, so the next case can start from a finished one.
    EndTheRun();
  }
}

// All keys are stored as done, yet the step asked for is played and stays on view.
TEST_F(Tutorial, TheScreenGalleryPutsAStepOnViewAndHoldsIt) {
  for (const char* key : kKeys) PrefsManager::SetTutorialStepDone(key);
  StartUpIntoTheFirstRun();
  EndTheRun();
  struct Case {
    const char* screen;
    TutorialStep* step;
    // The widget that must still be visible at the end of the wait.
    TutorialWidget* shown;
  };
  const Case cases[] = {
      {"TutorialTurnRightRelease", game.tutorial.turnRight, game.tutorial.turnRight->releaseWidgets[0]},
      {"TutorialMissile", game.tutorial.missile, game.tutorial.missile->widgets[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ASSERT_TRUE(ScreenGallery::Show(c.screen));
    UntilPlay();
    // Longer than the 5 s warning and the release delay, so a step left to run normally would have
    // moved on by now.
    PlayShielded(8.0);
    EXPECT_TRUE(c.step->IsPlaying());
    EXPECT_TRUE(c.shown->IsShown());
    EXPECT_FALSE(game.tutorial.turnLeft->IsPlaying()) << "the steps before it pass";
    EndTheRun();
  }
  // Nothing of a picture is stored.
  for (const char* key : kKeys) EXPECT_TRUE(Stored(key));
  std::string error;
  EXPECT_FALSE(ScreenGallery::Show("TutorialNothing", &error));
  // The message for an unknown name also lists known ones, here looked for by "TutorialToken".
  EXPECT_NE(error.find("TutorialToken"), std::string::npos) << error;
}

// Builds a small manager by hand, with two turn left steps and one turn right step between them as
// the harmless neighbour.
TEST_F(Tutorial, TwoStepsWithOneKeyAreReportedOnceAtEveryInit) {
  scene().BeginBuild();
  engine::GameObject* root = scene().CreateGameObject("TutorialManager");
  auto* manager = root->AddComponent<TutorialManager>();
  for (const char* name : {"TurnLeftStep", "TurnRightStep", "AnotherTurnLeftStep"}) {
    engine::GameObject* o = scene().CreateGameObject(name);
    // The steps are made children of the manager's object, and the manager finds them there once
    // the build has ended.
    o->transform()->SetParent(root->transform(), false);
    if (std::string(name) == "TurnRightStep") {
      o->AddComponent<TurnRightStep>();
    } else {
      o->AddComponent<TurnLeftStep>();
    }
    if (std::string(name) == "AnotherTurnLeftStep") o->SetActive(false);  // inactive ones count too
  }
  scene().EndBuild(root);
  ASSERT_EQ(manager->GetTutorialSteps().size(), 3u);
  manager->Init();
  // One line for the clashing pair, not one for each of the two steps.
  EXPECT_EQ(log.Count("[TutorialManager]: {Init} Chave \"turn left\" já está sendo utilizada por outro passo do tutorial."),
            1u);
  manager->Stop();
}

}  // namespace
}  // namespace tarvik::test
