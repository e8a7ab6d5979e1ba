#include "app/AutopilotSession.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "HTTPRequester/Transfers.h"
#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "app/Autopilot.h"
#include "app/GameScene.h"
#include "app/UiFinger.h"
#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LifecycleServices.h"
#include "core/PauseManager.h"
#include "core/RunRecord.h"
#include "core/RunRecorder.h"
#include "core/RunSeed.h"
#include "flight/AircraftManager.h"
#include "economy/TarvikEconomy.h"
#include "economy/WalletManager.h"
#include "items/InventoryManager.h"
#include "engine/FrameStatistics.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/HouseAdNetwork.h"
#include "flight/Player.h"
#include "goals/GameOverGoalCompleteWidget.h"
#include "goals/GoalManager.h"
#include "goals/GoalWidget.h"
#include "missiles/GameDifficultyManager.h"
#include "missiles/MissileManager.h"
#include "missiles/ScoreManager.h"
#include "modes/GameMode.h"
#include "modes/CampaignGameMode.h"
#include "modes/SurvivalGameMode.h"
#include "modes/campaign/Mission.h"
#include "modes/campaign/MissionManager.h"
#include "modes/campaign/MissionObjective.h"
#include "modes/campaign/TimedMission.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "missiles/BaseMissile.h"
#include "missiles/MissileLauncher.h"
#include "missiles/Obstacle.h"
#include "persistence/PrefsManager.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"
#include "ui/GameOver.h"
#include "tutorial/TutorialManager.h"
#include "economy/AircraftStoreItem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "tutorial/TutorialStep.h"
#include "ui/InGame.h"
#include "ui/PausePopup.h"
#include "ui/ScreenServices.h"
#include "ui/StorePopup.h"

namespace tarvik::app {
namespace {

constexpr float kFrame = 1.0f / GameManager::TARGET_FRAME_RATE;
constexpr const char* kEvents[] = {CustomEvent::PLAY, CustomEvent::TOKEN_COLLECTED, CustomEvent::POWERUP_COLLECTED};
constexpr float kRunCap = 600.0f;       // seconds; a run this good ends: the thumb lets go
constexpr float kStuckSeconds = 60.0f;  // on one screen with nothing to press: the game is stuck
constexpr float kThinkSeconds = 0.4f;   // a player looks at a screen before tapping
constexpr float kReadGoalSeconds = 1.2f;  // and reads the run's goal before starting
constexpr int kMenuEvery = 3;
constexpr int kStoreEvery = 6;  // runs; on its way through the menu the autopilot shops now and then
// A touring session (a soak's) also flies a campaign mission now and then, and pauses a run to
// read its goal.
constexpr int kCampaignEvery = 9;      // runs; from the first run's end on
constexpr int kPauseEvery = 4;         // runs
constexpr float kPauseAfterSeconds = 2.0f;  // into the run
// Campaign hazards this close to the aircraft are in a player's view.
constexpr float kHazardSight = 24.0f;
constexpr float kMissionSafeClearance = 1.2f;
constexpr double kOnlineDrainSeconds = 3.0;  // at most, for scores still going out at the end
// From the click on a video's close to the game hearing the video ended (headless).
constexpr uint32_t kVideoCloseFrames = 1;

// The buttons the autopilot taps, by screen: the first one found is taken.
const std::vector<std::string> kPlayButtons = {"PlayButton"};
const std::vector<std::string> kRetryButtons = {"RetryButton", "PlayButton"};
const std::vector<std::string> kTakeContinueButtons = {"HardCurrencyButton", "VideoButton"};
const std::vector<std::string> kDeclineContinueButtons = {"CloseButton"};
// The device services' own overlays: a video's close once it lets the player go, the social
// sign-in (signed in, so the runs' scores reach the leaderboard service when there is one), the
// review card, the store's purchase sheet.
const std::vector<std::string> kOverlayButtons = {"Close", "SignIn", "NotNow", "Cancel"};

engine::ui::Button* FirstFound(const std::string& screen, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    if (engine::ui::Button* b = UiFinger::FindButton(screen, n)) return b;
  }
  return nullptr;
}

bool Visible(const char* screenName) {
  Com::Quenlow::UI::UIScreen* s = Com::Quenlow::UI::UIManager::GetScreenByName(screenName);
  return s && s->IsVisible();
}

}  // namespace

class Session : public IEventListener, public IGoalCompleteObserver {
 public:
  // With `replay` the session plays that record's run instead of steering: its controls, its
  // continue, one run. With `tour` it also goes through the menus now and then.
  Session(const CommandLine& cl, std::FILE* out, const RunRecord* replay = nullptr, AutopilotTour* tour = nullptr)
      : commandLine(cl), out(out), tour(tour), thumb(cl.seed.value_or(1u) ^ 0x9E3779B9u), replay(replay) {
    for (const char* name : kEvents) EventManager::AddEventListener(name, this);
    // A replayed run's line carries the recorded run's number.
    if (replay) run = static_cast<int>(std::min<uint32_t>(replay->runNumber, 1'000'000)) - 1;
  }
  ~Session() override {
    for (const char* name : kEvents) EventManager::RemoveEventListener(name, this);
    if (watchingGoals) {
      if (GoalManager* goals = GoalManager::GetInstance()) goals->RemoveObserver(this);
    }
  }

  void OnGoalComplete(Goal* goal) override {
    ++goalsCompleted;
    if (goal && goal->GetReward()) goalCoins += goal->GetReward()->GetAmount();
  }

  GameScene game;
  bool built = false;
  int exitCode = 0;

  // The game scene exists: a mission session selects its mission before the first run, so even a
  // first launch (which plays at once) flies it.
  void OnBuilt(GameScene& g) {
    game = g;
    built = true;
    if (replay) {
      PrepareReplay();
      return;
    }
    // A recorded session starts as its replay will: past the tutorial, from the menu's state. A
    // player who has flown before in this folder flies what is left of the tutorial, as a player
    // does, and the record names those steps.
    if (!commandLine.recordFile.empty() && !commandLine.mission && !HasFlownBefore()) PrepareReturningPlayer();
    // The daily challenge, as a player who picked it on the mode selection.
    if (commandLine.daily && !commandLine.mission && game.game) game.game->SelectDailyGameMode();
    if (!commandLine.mission) return;
    const auto [w, m] = *commandLine.mission;
    WorldManager* worlds = game.worlds;
    if (worlds) worlds->Init();
    World* world = worlds && w <= static_cast<int>(worlds->worlds.size()) ? worlds->worlds[static_cast<size_t>(w - 1)] : nullptr;
    if (!world || !world->missionManager || m > static_cast<int>(world->missionManager->GetMissions().size())) {
      std::fprintf(stderr, "tarvik: there is no mission %d-%d (%zu worlds in the campaign)\n", w, m,
                   worlds ? worlds->worlds.size() : size_t{0});
      exitCode = 2;
      finished = true;
      return;
    }
    // The session measures the mission, not the first-run tutorial: its steps count as done, as
    // for a player who has flown before (the session's data folder is a scratch one unless given).
    SkipTutorial();
    // A mission is won by getting somewhere: the thumb takes closer calls than in survival.
    thumb.SetSafeClearance(kMissionSafeClearance);
    worlds->SelectWorldById(world->GetId());
    world->SelectMissionByMissionNumber(m);
    if (game.game) game.game->SelectCampaignGameMode();
  }

  bool Done() const { return finished; }

  // What a replay came to: empty refusal and the replayed run's end, or why it could not be played.
  struct ReplayOutcome {
    bool ended = false;
    std::optional<RunRecord> replayed;  // the replayed run, as the game recorded it
    std::string refusal;
  };
  const ReplayOutcome& GetReplayOutcome() const { return replayOutcome; }

  void HandleEvent(const std::string& name, IEventDispatcher*) override {
    if (name == CustomEvent::TOKEN_COLLECTED) {
      ++tokens;
      return;
    }
    if (name == CustomEvent::POWERUP_COLLECTED) {
      ++powerUps;
      return;
    }
    // The opening countdown of a run ended (a continue's countdown raises no "PLAY").
    if (inRun) return;
    tokens = powerUps = 0;
    goalsCompleted = goalCoins = 0;
    if (GoalManager* goals = GoalManager::GetInstance(); goals && !watchingGoals) {
      goals->RegisterObserver(this);
      watchingGoals = true;
    }
    inRun = true;
    ++run;
    pausedThisRun = false;
    survived = 0.0f;
    maxLevel = 1;
    thumb.Reset();
    if (game.missiles.manager) game.missiles.manager->ResetRunCounters();
  }

  void BeforeFrame() {
    finger.BeforeFrame();
    if (!built) return;
    if (!levelLocked) {
      levelLocked = true;
      if (commandLine.level) game.missiles.manager->LockDifficultyLevel(*commandLine.level);
    }
    Player* player = game.player;
    const bool flying = player && player->gameObject()->activeSelf() && game.game->IsPlaying() && !PauseManager::IsPaused();
    if (flying) {
      if (commandLine.mission || FlyingMission()) LookAtMission(*player);
      if (tour && !FlyingMission() && !pausedThisRun && (run % kPauseEvery == 0 || pauseAfterTour) && survived >= kPauseAfterSeconds &&
          !finger.IsBusy()) {
        // A player pauses now and then; the pause screen shows the run's goal.
        if (engine::ui::Button* pause = UiFinger::FindButton("InGame", "PauseButton"); pause && finger.Tap(pause)) {
          pausedThisRun = true;
          pauseAfterTour = false;
          ++tour->pauses;
          idle = 0.0f;
        }
      }
      InGame* controls = dynamic_cast<InGame*>(Com::Quenlow::UI::UIManager::GetScreenByName("InGame"));
      if (replay) {
        // The recorded controls are fed below, on every frame of the run.
      } else if (survived < kRunCap) {
        thumb.Steer(*player, *game.camera, *game.missiles.manager, game.items.manager, kFrame, controls,
                    HighlightedArea(controls));
      } else {
        thumb.Release(*player, controls);
      }
      idle = 0.0f;
      if (replay) FeedRecord();
      return;
    }
    if (inRun && !game.game->IsPlaying()) EndRun();
    // A replayed run's taps (the goal panel, the continue, the pause) come at the record's frames.
    if (replay && RunRecorder::InRun()) {
      FeedRecord();
      return;
    }
    Press();
  }

  void AfterFrame() {
    if (!built) return;
    // TARVIK_RUN_TRACE: where the aircraft is on the run's frames (to find where a replay parts).
    if (static const bool trace = std::getenv("TARVIK_RUN_TRACE") != nullptr; trace && RunRecorder::InRun() && game.player) {
      const uint32_t st = RunRecorder::CurrentStep();
      if (st % 20 == 0 || st < 120) {
        const engine::Vector2 at = game.player->GetPosition();
        std::fprintf(stderr, "trace %u %.5f %.5f %.4f score %d\n", st, static_cast<double>(at.x), static_cast<double>(at.y),
                     static_cast<double>(game.player->GetHeading()), ScoreManager::GetScore());
      }
    }
    Player* player = game.player;
    if (inRun && player && player->gameObject()->activeSelf() && game.game->IsPlaying() && !PauseManager::IsPaused()) {
      survived += engine::Time::deltaTime();
      if (auto* levels = game.survival ? game.survival->GetLevelManager() : nullptr) {
        const int now = levels->GetCurrentLevel();
        // The balance simulator follows the level a score-following run reaches over time.
        if (now > maxLevel && traceLevels) {
          std::fprintf(out, "level %d at %.2f s\n", now, static_cast<double>(survived));
        }
        maxLevel = std::max(maxLevel, now);
      }
    }
  }

 private:
  // What a player sees of the mission: where its current objective is, and its hazards nearby.
  void LookAtMission(Player& player) {
    Mission* mission = game.campaign ? game.campaign->GetMission() : nullptr;
    MissionObjective* objective = mission ? mission->GetCurrentObjective() : nullptr;
    const bool won = game.campaign && game.campaign->IsVictoryPending();
    thumb.SetObjective(objective && !won, objective ? objective->GetPosition() : engine::Vector2{});
    std::vector<Autopilot::Hazard> hazards;
    if (!mission) {
      thumb.SetHazards({});
      return;
    }
    const engine::Vector2 at = player.GetPosition();
    auto near = [&](engine::Vector2 p) { return engine::Vector2::Distance(p, at) < kHazardSight; };
    engine::Transform* root = mission->transform();
    for (size_t i = 0; i < root->childCount(); ++i) {
      engine::GameObject* o = root->GetChild(i)->gameObject();
      if (!o->activeSelf()) continue;
      const engine::Vector2 p = o->transform()->position();
      if (o->GetComponent<ObstacleTile>()) {
        auto* box = o->GetComponent<engine::BoxCollider2D>();
        const engine::Vector2 size = box ? box->size() : engine::Vector2{1, 1};
        if (near(p)) hazards.push_back({p, {}, 0.5f * std::sqrt(size.x * size.x + size.y * size.y)});
      } else if (o->GetComponent<Cannon>()) {
        if (near(p)) hazards.push_back({p, {}, 0.7f});
        for (size_t b = 0; b < o->transform()->childCount(); ++b) {
          engine::GameObject* ball = o->transform()->GetChild(b)->gameObject();
          auto* c = ball->GetComponent<CannonBall>();
          const engine::Vector2 bp = ball->transform()->position();
          if (c && near(bp)) hazards.push_back({bp, c->physicsBody ? c->physicsBody->velocity() : engine::Vector2{}, 0.4f});
        }
      } else if (auto* launcher = o->GetComponent<MissileLauncher>()) {
        for (BaseMissile* missile : launcher->GetMissiles()) {
          if (!missile || missile->IsDestroying() || !near(missile->GetPosition())) continue;
          hazards.push_back({missile->GetPosition(), missile->transform()->up() * missile->GetMovementSpeed(), 0.2f});
        }
      }
    }
    thumb.SetHazards(std::move(hazards));
  }

  void EndMissionRun() {
    inRun = false;
    const auto [w, m] = *commandLine.mission;
    const CampaignGameMode* mode = game.campaign;
    const bool won = mode && mode->GetLastStars() > 0;
    const Mission* mission = mode ? mode->GetMission() : nullptr;
    const auto* timed = dynamic_cast<const TimedMission*>(mission);
    std::fprintf(out, "mission %d-%d run %d: %s, %d stars, %.2f s (three stars within %.0f s)\n", w, m, run,
                 won ? "won" : "lost", mode ? mode->GetLastStars() : 0, static_cast<double>(mode ? mode->GetLastMissionTime() : 0.0f),
                 static_cast<double>(timed ? timed->timeLimit : 0.0f));
    std::fflush(out);
    if (run >= commandLine.runs) finished = true;
  }

  void EndRun() {
    if (commandLine.mission) {
      EndMissionRun();
      return;
    }
    if (FlyingMission()) {
      inRun = false;
      missionFlown = true;
      ++tour->missionsFlown;
      // Survival again: nothing of the mission steers the thumb.
      thumb.SetObjective(false);
      thumb.SetHazards({});
      return;
    }
    inRun = false;
    const MissileManager::RunCounters& c = game.missiles.manager->GetRunCounters();
    const int level = commandLine.level.value_or(maxLevel);
    std::fprintf(out,
                 "run %d: survived %.2f s, score %d, level %d, tokens %d, power-ups %d, missiles exploded %d, deactivated %d, "
                 "collided %d, waves %d, goals %d, goal coins %d%s\n",
                 run, static_cast<double>(survived), ScoreManager::GetLastScore(), level, tokens, powerUps, c.exploded,
                 c.deactivated, c.collisions, c.wavesRun, goalsCompleted, goalCoins, TutorialInRun().c_str());
    std::fflush(out);
    if (replay) {
      replayOutcome.ended = true;
      replayOutcome.replayed = RunRecorder::LastFinishedRun();
      finished = true;
      return;
    }
    if (run >= commandLine.runs) finished = true;
  }

  static uint32_t Millis(float seconds) { return static_cast<uint32_t>(std::lround(static_cast<double>(seconds) * 1000.0)); }

  void SkipTutorial() {
    if (TutorialManager* tutorial = TutorialManager::GetInstance()) {
      for (TutorialStep* step : tutorial->GetTutorialSteps()) PrefsManager::SetTutorialStepDone(step->GetUniqueKey());
    }
  }

  static bool HasFlownBefore() {
    auto save = SaveManger::GetSaveData<TarvikSaveData>();
    return save && save->HasAlreadyPlayed();
  }

  // A replay starts as a player who has flown before, in the recorded aircraft.
  void PrepareReturningPlayer() {
    SkipTutorial();
    if (auto save = SaveManger::GetSaveData<TarvikSaveData>()) save->SetAlreadyPlayed(true);
  }

  void PrepareReplay() {
    PrepareReturningPlayer();
    AircraftManager* aircraft = AircraftManager::GetInstance();
    const Aircraft* flown = aircraft ? aircraft->GetAircraftById(replay->aircraftId) : nullptr;
    if (!flown) {
      Refuse("the record names aircraft " + std::to_string(replay->aircraftId) + ", which this game does not have");
      return;
    }
    aircraft->SetCurrentAircraft(*flown);
    // The tutorial's steps the recorded run still had to do are to do again.
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    const size_t tutorialSteps = tutorial ? tutorial->GetTutorialSteps().size() : 0;
    for (const RunRecord::Event& e : replay->events) {
      if (e.input != RunRecord::Input::TUTORIAL) continue;
      if (e.step != 0 || e.value >= tutorialSteps) {
        Refuse("the record names tutorial step " + std::to_string(e.value) + " at frame " + std::to_string(e.step) +
               "; the game has " + std::to_string(tutorialSteps) + ", named at the run's start");
        return;
      }
      PrefsManager::ClearTutorialStepDone(tutorial->GetTutorialSteps()[e.value]->GetUniqueKey());
    }
    // The run's start as recorded: its stocked power-ups (none on a daily), the daily's stream,
    // and gems enough for a continue paid with them (how it is paid does not change the run).
    for (PowerUpType type : kPowerUpTypes) {
      if (const int have = InventoryManager::GetAmount(type); have > 0) InventoryManager::Remove(type, have);
    }
    for (const RunRecord::Stock& stock : replay->powerUps) {
      if (stock.amount > 0) InventoryManager::Add(static_cast<PowerUpType>(stock.type), static_cast<int>(stock.amount));
    }
    // A daily run is flown on its day: the calendar shows that day, and the daily mode is chosen.
    if (replay->dailyDay != 0) {
      engine::LocalClock::SetUtcOverride(NoonOf(replay->dailyDay));
      if (game.game) game.game->SelectDailyGameMode();
    }
    bool offered = false;
    for (const RunRecord::Event& e : replay->events) {
      if (e.input == RunRecord::Input::CONTINUE && e.value == 0) WalletManager::AddHardCurrency(100000);
      offered = offered || e.input == RunRecord::Input::CONTINUE;
    }
    // The continue is offered only when the recorded run was offered it (a video was ready then):
    // a run that ended at its defeat ends so again.
    auto& videoReady = LifecycleServices::Get().isVideoAdReady;
    videoReady = [ready = videoReady, offered] { return offered && ready && ready(); };
  }

  // Noon UTC of the day YYYYMMDD, in the clock's ticks (days from the civil date).
  static int64_t NoonOf(uint32_t day) {
    int64_t y = day / 10000;
    const int64_t m = day / 100 % 100, d = day % 100;
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = era * 146097 + doe - 719468;
    return engine::LocalClock::kUnixEpochTicks + (days * 86400 + 43200) * engine::LocalClock::kTicksPerSecond;
  }

  void Refuse(const std::string& why) {
    if (replayOutcome.refusal.empty()) replayOutcome.refusal = why;
    finished = true;
  }

  // The record fed to the run before each of its frames: the controls the aircraft flies with,
  // the stocked power-ups used, and the taps (the goal panel closed, the continue taken or
  // declined, the pause and its end) placed so that they land on the frames the record says. A run
  // that flies on past the record's end is not the recorded run.
  void FeedRecord() {
    const uint32_t step = RunRecorder::NextStep();
    if (step > replay->steps) {
      Refuse("the replayed run flies on past the record's " + std::to_string(replay->steps) + " steps");
      return;
    }
    if (replayBackKey) {
      engine::Input::ReleaseKey(engine::KeyCode::Escape);
      replayBackKey = false;
    }
    while (replayNext < replay->events.size() && replay->events[replayNext].step <= step) {
      const RunRecord::Event& e = replay->events[replayNext++];
      // The back key pressed for this frame, as the window feeds it: a countdown's pause.
      if (e.input == RunRecord::Input::PAUSE && e.value == 3 && e.step == step) {
        engine::Input::PressKey(engine::KeyCode::Escape);
        replayBackKey = true;
      }
      if (e.input == RunRecord::Input::CONTROLS) replayHeld = e.value;
      if (e.input == RunRecord::Input::POWER_UP && e.step == step) UseStockedPowerUp(static_cast<PowerUpType>(e.value));
      // The window's focus lost before this frame: the game pauses as it did then.
      if (e.input == RunRecord::Input::PAUSE && e.value == 2 && e.step == step && game.game) game.game->OnApplicationFocus(false);
    }
    // Through the run's controls as a thumb would (the goals hear the turns), and onto the
    // aircraft as recorded (a pause lets go of its controls without the screen knowing).
    if (InGame* controls = InGame::GetInstance(); controls && controls->IsVisible()) {
      if (replayHeld & 1) controls->OnTurnLeftButtonEnter();
      else controls->OnTurnLeftButtonExit();
      if (replayHeld & 2) controls->OnTurnRightButtonEnter();
      else controls->OnTurnRightButtonExit();
    }
    if (Player* player = game.player) {
      player->SetMoveToLeft(replayHeld & 1);
      player->SetMoveToRight(replayHeld & 2);
    }
    // A tap starts two frames before its click: the press, then the release the button clicks on.
    const uint32_t tapAt = step + 2;
    while (replayTap < replay->events.size() && replay->events[replayTap].step < tapAt) ++replayTap;
    engine::ui::Button* target = nullptr;
    for (size_t i = replayTap; i < replay->events.size() && replay->events[i].step == tapAt && !target; ++i) {
      const RunRecord::Event& e = replay->events[i];
      if (e.input == RunRecord::Input::START) target = UiFinger::FindButton("InGame", "CloseGoalsButton");
      if (e.input == RunRecord::Input::CONTINUE) {
        target = e.value == 2 ? FirstFound("ContinuePopup", kDeclineContinueButtons)
                              : UiFinger::FindButton("ContinuePopup", e.value == 0 ? "HardCurrencyButton" : "VideoButton");
      }
      if (e.input == RunRecord::Input::PAUSE && e.value <= 1) {
        target = e.value ? UiFinger::FindButton("InGame", "PauseButton") : UiFinger::FindButton("Pause", "UnpauseButton");
      }
    }
    // A run that ends while paused, with nothing after the pause, was left from the pause to the
    // menu: on the record's last frame.
    if (!target && tapAt == replay->steps && replayTap >= replay->events.size() && PauseManager::IsPaused()) {
      target = UiFinger::FindButton("Pause", "MenuButton");
    }
    // The video's own close: so that the video ends on the frame the record says, or (a record
    // without that frame) once it lets the player go, looked at as the autopilot does.
    idle += kFrame;
    const auto video = std::find_if(replay->events.begin(), replay->events.end(),
                                    [](const RunRecord::Event& e) { return e.input == RunRecord::Input::VIDEO; });
    if (!target && !finger.IsBusy() && video != replay->events.end()) {
      if (video->step == tapAt + kVideoCloseFrames) target = UiFinger::FindButtonAnywhere("Close");
      if (target && std::getenv("TARVIK_RUN_TRACE")) std::fprintf(stderr, "close tap at %u for video at %u\n", step, video->step);
      if (target && finger.Tap(target)) idle = 0.0f;
      return;
    }
    if (!target && !finger.IsBusy() && idle >= kThinkSeconds) target = UiFinger::FindButtonAnywhere("Close");
    if (target && finger.Tap(target)) idle = 0.0f;
  }

  void UseStockedPowerUp(PowerUpType type) {
    if (!InventoryManager::HasEnought(type, 1)) return;
    const auto& apply = ScreenServices::Get().applyPowerUp;
    if (!apply || !apply(type)) return;
    InventoryManager::Remove(type, 1);
    RunRecorder::NotePowerUpUsed(static_cast<int32_t>(type));
  }

  // Off the runs: look at the screen for a moment, then tap what a player would.
  void Press() {
    if (finished || finger.IsBusy()) return;
    idle += kFrame;
    if (idle < kThinkSeconds) return;
    engine::ui::Button* target = nullptr;
    bool toStore = false;
    // An overlay of the device services sits above every screen: it goes first.
    for (const std::string& n : kOverlayButtons) {
      if ((target = UiFinger::FindButtonAnywhere(n))) break;
    }
    InGame* inGame = InGame::GetInstance();
    GoalWidget* goalsPanel = inGame ? inGame->GetGoalWidget() : nullptr;
    GameOver* gameOver = dynamic_cast<GameOver*>(Com::Quenlow::UI::UIManager::GetScreenByName("GameOver"));
    GameOverGoalCompleteWidget* paying = gameOver ? gameOver->GetGoalCompleteWidget() : nullptr;
    if (!target && tour && Visible("Pause")) {
      // The paused run's goal: read it, then resume.
      if (idle < kReadGoalSeconds) return;
      auto* pause = dynamic_cast<PausePopup*>(Com::Quenlow::UI::UIManager::GetScreenByName("Pause"));
      GoalWidget* goal = pause ? pause->goalWidget.Get() : nullptr;
      target = UiFinger::FindButton("Pause", "UnpauseButton");
      if (target && goal && goal->IsVisible() && countedPauseGoal != run) {
        countedPauseGoal = run;
        ++tour->goalsInPause;
      }
    } else if (!target && tour && (Visible("GameModeSelection") || Visible("WorldSelection") || Visible("MissionSelection"))) {
      target = CampaignTourTarget();
    } else if (!target && tour && Visible("EndGame") && !commandLine.mission) {
      // The mission flown: back to the menu, from where survival is selected again.
      target = UiFinger::FindButton("EndGame", "MenuButton");
    } else if (!target && Visible("InGame") && goalsPanel && goalsPanel->IsVisible()) {
      // The run's goal before the countdown: read it, then start.
      if (idle < kReadGoalSeconds) return;
      target = UiFinger::FindButton("InGame", "CloseGoalsButton");
    } else if (!target && Visible("GameOver") && paying && paying->IsVisible()) {
      // The completed goals are being paid: a player watches the coins come in.
      return;
    } else if (!target && Visible("ContinuePopup")) {
      target = commandLine.takeContinue ? TakeContinueButton() : FirstFound("ContinuePopup", kDeclineContinueButtons);
    } else if (!target && Visible("GameOver")) {
      // Every third run goes back through the menu, as players do now and then.
      if (run % kMenuEvery == 0 || CampaignDue()) target = UiFinger::FindButton("GameOver", "MenuButton");
      if (!target) target = FirstFound("GameOver", kRetryButtons);
    } else if (!target && Visible("EndGame")) {
      // The same mission again.
      target = UiFinger::FindButton("EndGame", "RetryButton");
    } else if (!target && Visible("StorePopup")) {
      target = StoreTarget();
    } else if (!target && (Visible("ConvertCurrencyPopup") || Visible("PurchaseErrorPopup"))) {
      target = UiFinger::FindButton(Visible("ConvertCurrencyPopup") ? "ConvertCurrencyPopup" : "PurchaseErrorPopup",
                                    "ConfirmButton");
    } else if (!target && Visible("Menu")) {
      if (CampaignDue() || (tour && tour->inCampaign)) {
        // To the campaign by the mode selection, or back from it to survival.
        if (!tour->inCampaign) {
          touredAfterRun = run;
          missionFlown = false;
        }
        target = UiFinger::FindButton("Menu", "GameModeButton");
      }
      if (!target && ((run > 0 && run % kStoreEvery == 0) || storeAfterTour) && shoppedAfterRun != run) {
        target = UiFinger::FindButton("Menu", "StoreButton");
        toStore = target != nullptr;
      }
      if (!target) target = FirstFound("Menu", kPlayButtons);
    }
    if (target && finger.Tap(target)) {
      if (toStore) StartShopping();
      idle = 0.0f;
      return;
    }
    if (idle >= kStuckSeconds) {
      Com::Quenlow::UI::UIScreen* current = Com::Quenlow::UI::UIManager::GetInstance()
                                                ? Com::Quenlow::UI::UIManager::GetInstance()->GetCurrentScreen()
                                                : nullptr;
      std::fprintf(stderr, "tarvik: the autopilot found nothing to press on the screen \"%s\" for %.0f s\n",
                   current ? current->gameObject()->name().c_str() : "(none)", static_cast<double>(kStuckSeconds));
      exitCode = 1;
      finished = true;
    }
  }

  // Between a mission flown by a tour and the runs: true while the campaign is the mode played.
  bool FlyingMission() const { return tour && tour->inCampaign; }
  bool CampaignDue() const { return tour && !tour->inCampaign && run % kCampaignEvery == 1 && touredAfterRun != run; }

  // The mode selection, then the campaign's first world and a mission in it; once the mission is
  // flown (or nothing there can be pressed), survival again.
  engine::ui::Button* CampaignTourTarget() {
    const bool going = tour->inCampaign && !missionFlown;
    if (Visible("GameModeSelection")) {
      if (!tour->inCampaign) {
        engine::ui::Button* b = UiFinger::FindButton("GameModeSelection", "CampaignButton");
        if (b) tour->inCampaign = true;
        return b;
      }
      if (!going) {
        engine::ui::Button* b = UiFinger::FindButton("GameModeSelection", "SurvivalButton");
        if (b) tour->inCampaign = false;
        // Back from the campaign: the store on the way, and the next run paused once.
        if (b) storeAfterTour = pauseAfterTour = true;
        return b;
      }
      return UiFinger::FindButton("GameModeSelection", "BackButton");
    }
    if (Visible("WorldSelection")) {
      return UiFinger::FindButton("WorldSelection", going ? "ConfirmButton" : "CloseButton");
    }
    if (going) {
      if (engine::ui::Button* b = UiFinger::FindButton("MissionSelection", "SelectMissionButton")) return b;
      missionFlown = true;  // nothing unlocked to fly: back to survival
    }
    return UiFinger::FindButton("MissionSelection", "MenuButton");
  }

  void StartShopping() {
    if (tour) ++tour->storeVisits;
    storeAfterTour = false;
    shoppedAfterRun = run;
    shopping = Shopping{};
  }

  // In the store: the dearest aircraft it can afford and does not own, else the dearest power-up it
  // can afford; scrolled into view with the wheel, tapped, reported; then the aircraft panel's
  // button and the close button.
  engine::ui::Button* StoreTarget() {
    auto* store = dynamic_cast<StorePopup*>(Com::Quenlow::UI::UIManager::GetScreenByName("StorePopup"));
    if (!store) return nullptr;
    if (store->GetAircraftContainer() && store->GetAircraftContainer()->IsShowing()) {
      return UiFinger::FindButton("StorePopup", "ConfirmButton");
    }
    if (!shopping.chosen) {
      shopping.chosen = true;
      shopping.coinsBefore = WalletManager::GetSoftCurrency();
      StoreScreenItem* best = nullptr;
      int bestPrice = -1;
      bool bestIsAircraft = false;
      for (StoreScreenItem* row : store->GetRows()) {
        StoreItem* item = row->GetStoreItem();
        if (!item || item->GetCurrency() != Currency::SOFT_CURRENCY || !row->gameObject()->activeInHierarchy()) continue;
        const int price = item->GetPrice().ToIntTruncated();
        auto* aircraft = dynamic_cast<AircraftStoreItem*>(item);
        if ((aircraft && aircraft->IsAlreadyPurchased()) || price <= 0 || price > shopping.coinsBefore) continue;
        const bool isAircraft = aircraft != nullptr;
        if ((isAircraft && !bestIsAircraft) || (isAircraft == bestIsAircraft && price > bestPrice)) {
          best = row;
          bestPrice = price;
          bestIsAircraft = isAircraft;
        }
      }
      if (best) {
        shopping.row = best;
        shopping.name = best->GetStoreItem()->GetName();
        shopping.price = bestPrice;
        shopping.aircraft = bestIsAircraft;
      }
    }
    if (StoreScreenItem* row = shopping.row.Get(); row && !shopping.tapped) {
      engine::ui::Button* buy = row->GetPurchaseButton();
      engine::Vector2 at;
      if (UiFinger::TapPoint(buy, at)) {
        shopping.tapped = true;
        return buy;
      }
      // Out of view: the wheel over the list brings it up.
      if (engine::ui::RectTransform* view = store->GetViewport()) {
        if (auto* canvas = view->gameObject()->GetComponentInParent<engine::ui::Canvas>()) {
          const engine::ui::Rect r = view->canvasRect();
          engine::Input::MouseMove(canvas->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
          engine::Input::Scroll(-1.0f);
        }
      }
      return nullptr;
    }
    if (!shopping.reported) {
      shopping.reported = true;
      if (shopping.tapped && WalletManager::GetSoftCurrency() < shopping.coinsBefore) {
        std::fprintf(out, "store after run %d: bought %s for %d coins%s\n", run, shopping.name.c_str(), shopping.price,
                     shopping.aircraft ? ", flying it from now on" : "");
      } else {
        std::fprintf(out, "store after run %d: bought nothing (%d coins)\n", run, WalletManager::GetSoftCurrency());
      }
      std::fflush(out);
    }
    return UiFinger::FindButton("StorePopup", "CloseButton");
  }

  // The steering area the tutorial highlights, as a player sees it.
  static Autopilot::Thumb HighlightedArea(InGame* screen) {
    if (!screen) return Autopilot::Thumb::NONE;
    auto lit = [](engine::ui::Image* area) { return area && area->GetAlpha() > 0.01f; };
    if (lit(screen->turnLeftButtonImage.Get())) return Autopilot::Thumb::LEFT;
    if (lit(screen->turnRightButtonImage.Get())) return Autopilot::Thumb::RIGHT;
    return Autopilot::Thumb::NONE;
  }

  // What the run did with the tutorial, for its line: nothing when no step played.
  static std::string TutorialInRun() {
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    if (!tutorial) return {};
    const std::vector<std::string>& done = tutorial->GetCompletedInRun();
    const std::vector<std::string>& failed = tutorial->GetFailedInRun();
    if (done.empty() && failed.empty()) return {};
    auto join = [](const std::vector<std::string>& keys) {
      std::string s;
      for (const std::string& k : keys) s += (s.empty() ? "" : ", ") + k;
      return s;
    };
    if (tutorial->IsComplete()) return ", tutorial complete (" + join(done) + ")";
    std::string s = ", tutorial:";
    if (!done.empty()) s += " " + join(done) + " done";
    if (!failed.empty()) s += std::string(done.empty() ? " " : "; ") + join(failed) + " failed";
    return s;
  }

  engine::ui::Button* TakeContinueButton() {
    // Gems when the wallet holds enough, the video otherwise.
    const int cost = TarvikEconomy::GetContinueCost(ScoreManager::GetScore());
    if (WalletManager::HasEnoughHardCurrency(cost)) {
      if (auto* b = UiFinger::FindButton("ContinuePopup", "HardCurrencyButton")) return b;
    }
    return UiFinger::FindButton("ContinuePopup", "VideoButton");
  }

  const CommandLine& commandLine;
  std::FILE* out;
  AutopilotTour* tour;  // null: no tour
  bool pausedThisRun = false;
  int countedPauseGoal = -1;
  int touredAfterRun = -1;
  bool missionFlown = false;
  bool storeAfterTour = false, pauseAfterTour = false;
  Autopilot thumb;
  UiFinger finger;
  bool levelLocked = false;
  bool inRun = false;
  bool finished = false;
  int run = 0;
  float survived = 0.0f;
  int maxLevel = 1;
  const bool traceLevels = std::getenv("TARVIK_LEVEL_TRACE") != nullptr;
  int tokens = 0;
  int powerUps = 0;
  int goalsCompleted = 0;
  int goalCoins = 0;
  bool watchingGoals = false;
  float idle = 0.0f;
  struct Shopping {
    bool chosen = false, tapped = false, reported = false, aircraft = false;
    engine::Handle<StoreScreenItem> row;
    std::string name;
    int price = 0;
    int coinsBefore = 0;
  };
  Shopping shopping;
  int shoppedAfterRun = -1;
  // The run's record as it is flown, or the record being replayed.
  const RunRecord* replay = nullptr;
  ReplayOutcome replayOutcome;
  size_t replayNext = 0;
  size_t replayTap = 0;
  uint8_t replayHeld = 0;
  bool replayBackKey = false;  // the back key pressed for the frame just run
};

WindowAutopilot::WindowAutopilot(const CommandLine& commandLine, std::FILE* out)
    : session(std::make_unique<Session>(commandLine, out)) {}

WindowAutopilot::~WindowAutopilot() = default;

void WindowAutopilot::Attach(GameScene& game) { session->OnBuilt(game); }

void WindowAutopilot::BeforeFrame() {
  session->BeforeFrame();
  if (session->Done()) engine::Device::Quit();
}

void WindowAutopilot::AfterFrame() { session->AfterFrame(); }

int WindowAutopilot::exitCode() const { return session->exitCode; }

namespace {

int RunSession(Session& session, engine::Scene& scene, const CommandLine& commandLine, std::FILE* out, double maxSeconds,
               const GameSceneOptions& options, const std::function<void(GameScene&)>& afterFrame, bool fromGameScene = false);

}  // namespace

int RunAutopilotSession(engine::Scene& scene, const CommandLine& commandLine, std::FILE* out, double maxSeconds,
                        const GameSceneOptions& options, const std::function<void(GameScene&)>& afterFrame,
                        AutopilotTour* tour) {
  if (commandLine.level && *commandLine.level > GameDifficultyManager::DifficultyCount) {
    std::fprintf(stderr, "tarvik: --level must be from 1 to %d\n", GameDifficultyManager::DifficultyCount);
    return 2;
  }
  Session session(commandLine, out, nullptr, tour);
  return RunSession(session, scene, commandLine, out, maxSeconds, options, afterFrame);
}

namespace {

int RunSession(Session& session, engine::Scene& scene, const CommandLine& commandLine, std::FILE* out, double maxSeconds,
               const GameSceneOptions& options, const std::function<void(GameScene&)>& afterFrame, bool fromGameScene) {
  engine::Device::ClearQuitRequest();
  RegisterStartupScenes(options, [&session](GameScene& g) { session.OnBuilt(g); });
  // A replay goes straight to the game scene: the splash shows nothing a run depends on.
  if (fromGameScene) {
    if (!engine::SceneLoader::LoadScene(GAME_SCENE)) {
      engine::SceneLoader::Clear();
      return 1;
    }
  } else {
    BuildSplashScene(scene);
  }
  engine::FrameStatistics timing;
  if (commandLine.frameStats) scene.SetFrameStatistics(&timing);
  double elapsed = 0.0;
  while (!session.Done() && elapsed < maxSeconds) {
    session.BeforeFrame();
    scene.Tick(kFrame);
    // The game runs far faster than the wall clock here: the ad network's own thread gets to
    // finish what is due before the next frame, as it would within a real frame's time, so a
    // watched video's reward lands on the same frame every time.
    engine::platform::HouseAdNetwork::Flush();
    elapsed += kFrame;
    session.AfterFrame();
    if (afterFrame && session.built) afterFrame(session.game);
    if (engine::Device::IsQuitRequested()) break;
  }
  scene.SetFrameStatistics(nullptr);
  if (commandLine.frameStats) std::fputs(timing.Report().c_str(), out);
  // The last run's end-of-run login answers on the next frames; its score then goes out. (A
  // replay sends nothing.)
  if (!fromGameScene) {
    for (int i = 0; i < 10 && session.built; ++i) scene.Tick(kFrame);
    Com::Quenlow::Networking::Transfers::Drain(kOnlineDrainSeconds);
  }
  engine::SceneLoader::Clear();
  if (!session.built) return 1;
  return session.exitCode;
}

}  // namespace

std::string RunRecordPath(const std::string& file, uint32_t runNumber) {
  return runNumber <= 1 ? file : file + "." + std::to_string(runNumber);
}

void WriteRunRecords(const std::string& file) {
  RunRecorder::SetFinishedRunListener([file](const RunRecord& run) {
    const std::string path = RunRecordPath(file, run.runNumber);
    const std::string bytes = run.Encode();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "tarvik: cannot write the run record %s\n", path.c_str());
  });
}

ReplayVerdict ReplayRun(engine::Scene& scene, const std::string& bytes, std::FILE* runLines, const GameSceneOptions& options) {
  ReplayVerdict verdict;
  std::string error;
  const std::optional<RunRecord> record = RunRecord::Decode(bytes, error);
  auto refuse = [&](const std::string& why) {
    verdict.reason = why;
    return verdict;
  };
  if (!record) return refuse(error);
  verdict.recorded = *record;
  if (!record->IsPlayable(error)) return refuse(error);
  if (record->level > static_cast<uint32_t>(GameDifficultyManager::DifficultyCount)) {
    return refuse("the record's level " + std::to_string(record->level) + " is past the last, " +
                  std::to_string(GameDifficultyManager::DifficultyCount));
  }
  CommandLine played;
  played.autopilot = true;
  played.runs = 1;
  if (record->level > 0) played.level = static_cast<int>(record->level);
  // The recorded run's own stream: the session's seed, and this run's number next (or the day's).
  RunSeed::SetBaseSeed(record->baseSeed);
  RunSeed::BeginRunNumber(record->runNumber - 1);
  engine::Random::InitState(record->baseSeed);
  FILE* sink = runLines;
  Session session(played, sink ? sink : stderr, &*record);
  // The run's own length, and time for the loading, the menu and the continue's video around it:
  // never longer.
  const double maxSeconds = record->steps / double(GameManager::TARGET_FRAME_RATE) + 120.0;
  const int code = RunSession(session, scene, played, sink ? sink : stderr, maxSeconds, options, {}, true);
  const auto& outcome = session.GetReplayOutcome();
  if (!outcome.refusal.empty()) return refuse(outcome.refusal);
  if (code != 0) return refuse("the game got stuck before the run ended");
  if (!outcome.ended || !outcome.replayed) {
    return refuse("the run did not end within its " + std::to_string(record->steps) + " steps");
  }
  const RunRecord& again = *outcome.replayed;
  verdict.replayed = again;
  auto seconds = [](uint32_t millis) { return static_cast<double>(millis) / 1000.0; };
  if (again.finalScore != record->finalScore || again.steps != record->steps || again.survivalMillis != record->survivalMillis) {
    char line[256];
    std::snprintf(line, sizeof line, "the replay scored %d in %u steps (%.2f s), the record says %d in %u steps (%.2f s)",
                  again.finalScore, again.steps, seconds(again.survivalMillis), record->finalScore, record->steps,
                  seconds(record->survivalMillis));
    return refuse(line);
  }
  // The same inputs at the same frames: a record that claims a continue or a pause the replay
  // did not meet where it says is not the run that was played.
  if (again.events != record->events) {
    size_t i = 0;
    while (i < again.events.size() && i < record->events.size() && again.events[i] == record->events[i]) ++i;
    const uint32_t at = i < record->events.size() ? record->events[i].step : again.events[i].step;
    if (std::getenv("TARVIK_RUN_TRACE")) {
      for (size_t k = i; k < again.events.size() && k < i + 3; ++k) {
        std::fprintf(stderr, "replayed event %u kind %d value %d\n", again.events[k].step, int(again.events[k].input), again.events[k].value);
      }
    }
    return refuse("the replay's inputs part from the record's at frame " + std::to_string(at));
  }
  if (again.aircraftId != record->aircraftId || again.dailyDay != record->dailyDay || again.gameMode != record->gameMode ||
      again.powerUps != record->powerUps || again.level != record->level) {
    return refuse("the replay flew another aircraft, mode, level or loadout than the record names");
  }
  verdict.verified = true;
  return verdict;
}

int ReplayRecord(engine::Scene& scene, const std::string& bytes, const CommandLine& /*commandLine*/, std::FILE* out,
                 const GameSceneOptions& options) {
  const ReplayVerdict verdict = ReplayRun(scene, bytes, out, options);
  if (!verdict.verified) {
    std::fprintf(out, "replay refused: %s\n", verdict.reason.c_str());
    std::fflush(out);
    return 1;
  }
  std::fprintf(out, "replay verified: score %d in %.2f s, as recorded\n", verdict.replayed.finalScore,
               static_cast<double>(verdict.replayed.survivalMillis) / 1000.0);
  std::fflush(out);
  return 0;
}

int RunReplay(const CommandLine& commandLine, std::FILE* out) {
  std::ifstream file(commandLine.replayFile, std::ios::binary);
  if (!file) {
    std::fprintf(out, "replay refused: cannot read %s\n", commandLine.replayFile.c_str());
    return 1;
  }
  // One byte past the cap is enough to know the file is too big.
  std::string bytes(RunRecord::MAX_BYTES + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  std::vector<std::string> errors;
  if (!CheckGameSceneData(errors)) {
    ReportSceneErrors(errors);
    return 1;
  }
  engine::Scene scene;
  return ReplayRecord(scene, bytes, commandLine, out, GameSceneOptions{});
}

int RunAutopilot(const CommandLine& commandLine, std::FILE* out) {
  std::vector<std::string> errors;
  if (!CheckGameSceneData(errors)) {
    ReportSceneErrors(errors);
    return 1;
  }
  engine::Scene scene;
  // --frames, when given, bounds the session (a scripted session of so many minutes).
  const double maxSeconds = commandLine.framesGiven ? commandLine.frames / double(GameManager::TARGET_FRAME_RATE) : 1e12;
  return RunAutopilotSession(scene, commandLine, out, maxSeconds, GameSceneOptions{});
}

}  // namespace tarvik::app
