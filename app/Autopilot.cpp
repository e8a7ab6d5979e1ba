#include "app/Autopilot.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

#include "app/GameScene.h"
#include "background/BackgroundManager.h"
#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "engine/FrameStatistics.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flight/AircraftManager.h"
#include "flight/CameraController.h"
#include "flight/Player.h"
#include "items/Indicator.h"
#include "items/ItemManager.h"
#include "items/PowerUpItemHandler.h"
#include "items/TokenItemHandler.h"
#include "missiles/BaseMissile.h"
#include "missiles/GameDifficultyManager.h"
#include "missiles/ILevelObserver.h"
#include "missiles/LevelManager.h"
#include "missiles/MissileManager.h"
#include "missiles/ScoreManager.h"

namespace tarvik::app {
namespace {

constexpr float kLookAhead = 1.2f;     // seconds a player plans ahead
constexpr float kPlanStep = 0.05f;
constexpr float kTurnRate = Player::ROTATION_DEGREES_PER_SECONDS;
constexpr float kFrame = 1.0f / GameManager::TARGET_FRAME_RATE;
constexpr float kRunCap = 600.0f;  // seconds; a run this good ends here
// A path whose weighted clearance stays above this is safe enough to go for the items on.
constexpr float kSafeClearance = 3.0f;
// How much closer another path must bring the item before the thumb changes what it holds.
constexpr float kGoalWeight = 0.3f;
// How far beyond its pointer a player guesses an item out of view.
constexpr float kPointerReach = 6.0f;

engine::Vector2 Nose(float headingDegrees) {
  const float r = headingDegrees * engine::Mathf::Deg2Rad;
  return {-std::sin(r), std::cos(r)};
}

}  // namespace

void Autopilot::Reset() {
  thumb = Thumb::NONE;
  hasGoal = false;
  untilNextLook = 0.0f;
  seen.clear();
  lastPositions.clear();
  positionsNow.clear();
}

float Autopilot::Clearance(engine::Vector2 position, float heading, float speed, Thumb option) const {
  const float turn = option == Thumb::LEFT ? kTurnRate : option == Thumb::RIGHT ? -kTurnRate : 0.0f;
  float best = 1e9f;
  for (float t = kPlanStep; t <= kLookAhead + 1e-4f; t += kPlanStep) {
    heading += turn * kPlanStep;
    position += Nose(heading) * (speed * kPlanStep);
    // A close call soon matters more than one later: later ones can still be dodged.
    const float weight = 1.0f + (kLookAhead - t);
    for (const Seen& m : seen) {
      const float d = engine::Vector2::Distance(position, m.position + m.velocity * t) / weight;
      best = std::min(best, d);
    }
  }
  return best;
}

float Autopilot::Approach(engine::Vector2 position, float heading, float speed, Thumb option) const {
  if (!hasGoal) return 0.0f;
  const float turn = option == Thumb::LEFT ? kTurnRate : option == Thumb::RIGHT ? -kTurnRate : 0.0f;
  float best = engine::Vector2::Distance(position, goal);
  for (float t = kPlanStep; t <= kLookAhead + 1e-4f; t += kPlanStep) {
    heading += turn * kPlanStep;
    position += Nose(heading) * (speed * kPlanStep);
    best = std::min(best, engine::Vector2::Distance(position, goal));
  }
  return best;
}

void Autopilot::LookForItems(const Player& player, const CameraController& camera, const ItemManager* items) {
  hasGoal = false;
  if (!items) return;
  const engine::Vector2 at = player.GetPosition();
  float nearest = 1e9f;
  auto consider = [&](engine::Vector2 p) {
    const float d = engine::Vector2::Distance(at, p);
    if (d < nearest) {
      nearest = d;
      goal = p;
      hasGoal = true;
    }
  };
  for (ItemHandler* handler : {static_cast<ItemHandler*>(items->GetTokenItemHandler()),
                               static_cast<ItemHandler*>(items->GetPowerUpItemHandler())}) {
    if (!handler) continue;
    for (const auto& h : handler->GetItems()) {
      GameItem* item = h.Get();
      if (!item || item->IsCollected() || !item->IsVisible()) continue;
      if (!camera.IsOffScreen(item->transform())) {
        consider(item->transform()->position());
      } else if (Indicator* pointer = item->GetIndicator(); pointer && pointer->IsVisible()) {
        // Out of view only its pointer shows: somewhere beyond it, the way it points.
        consider(pointer->transform()->position() + pointer->transform()->up() * kPointerReach);
      }
    }
  }
}

void Autopilot::Steer(Player& player, const CameraController& camera, const MissileManager& missiles, const ItemManager* items,
                      float frameSeconds) {
  // What is on screen now, and how each missile moved since the last frame.
  positionsNow.clear();
  seen.clear();
  for (BaseMissile* m : missiles.GetMissiles()) {
    if (!m || m->IsDestroying() || camera.IsOffScreen(m->transform())) continue;
    const engine::Vector2 p = m->GetPosition();
    positionsNow.push_back({m, p});
    engine::Vector2 v{};
    for (const Tracked& t : lastPositions) {
      if (t.missile.Get() == m && frameSeconds > 0.0f) v = (p - t.position) / frameSeconds;
    }
    seen.push_back({p, v});
  }
  lastPositions.swap(positionsNow);

  // A thumb does not change its mind every frame.
  untilNextLook -= frameSeconds;
  if (untilNextLook <= 0.0f) {
    untilNextLook = random.Range(0.08f, 0.2f);
    LookForItems(player, camera, items);
    if (seen.empty() && !hasGoal) {
      thumb = Thumb::NONE;
    } else {
      const engine::Vector2 at = player.GetPosition();
      const float heading = player.GetHeading();
      const float speed = player.GetSpeed();
      // Safety first: while some path keeps clear of every missile, take the one of those that
      // comes closest to the item; otherwise the path that keeps furthest from the missiles.
      Thumb best = thumb;
      bool chasing = false;
      if (hasGoal) {
        float bestApproach = 1e9f;
        for (Thumb option : {thumb, Thumb::LEFT, Thumb::RIGHT, Thumb::NONE}) {
          if (Clearance(at, heading, speed, option) < kSafeClearance) continue;
          const float a = Approach(at, heading, speed, option) - (option == thumb ? kGoalWeight : 0.0f);
          if (a < bestApproach) {
            bestApproach = a;
            best = option;
            chasing = true;
          }
        }
      }
      if (!chasing) {
        float bestClearance = Clearance(at, heading, speed, thumb) + 0.25f;  // keep doing what works
        for (Thumb option : {Thumb::LEFT, Thumb::RIGHT, Thumb::NONE}) {
          const float c = Clearance(at, heading, speed, option);
          if (c > bestClearance) {
            bestClearance = c;
            best = option;
          }
        }
      }
      thumb = best;
    }
  }
  player.SetMoveToLeft(thumb == Thumb::LEFT);
  player.SetMoveToRight(thumb == Thumb::RIGHT);
}

namespace {

// Passes the survival level to the missile scheduler, as the survival mode does.
struct LevelToMissiles : ILevelObserver {
  MissileManager* missiles = nullptr;
  void OnLevelChange(int level) override {
    if (missiles) missiles->SetDifficultyLevel(level);
  }
};

struct DefeatWatch : IEventListener, IPlayerObserver {
  bool hit = false;
  bool defeated = false;
  void HandleEvent(const std::string&, IEventDispatcher*) override { hit = true; }
  void OnPlayerDefeated() override { defeated = true; }
};

// Counts what the run collected.
struct Pickups : IEventListener {
  int tokens = 0;
  int powerUps = 0;
  void HandleEvent(const std::string& name, IEventDispatcher*) override {
    if (name == CustomEvent::TOKEN_COLLECTED) {
      ++tokens;
    } else if (name == CustomEvent::POWERUP_COLLECTED) {
      ++powerUps;
    }
  }
};

}  // namespace

int RunAutopilot(const CommandLine& commandLine, std::FILE* out) {
  // Checked before anything registers with the static managers, so no early return leaves them
  // holding observers that die with this function.
  const int fixedLevel = commandLine.level.value_or(0);
  if (fixedLevel > GameDifficultyManager::DifficultyCount) {
    std::fprintf(stderr, "tarvik: --level must be from 1 to %d\n", GameDifficultyManager::DifficultyCount);
    return 2;
  }
  engine::Scene scene;
  GameScene game;
  if (!BuildGameSceneOrReport(scene, game)) return 1;
  const uint32_t seed = commandLine.seed.value_or(1u);
  Autopilot thumb(seed ^ 0x9E3779B9u);
  LevelManager levels;
  LevelToMissiles levelToMissiles;
  levelToMissiles.missiles = game.missiles.manager;
  levels.AddLevelObserver(&levelToMissiles);
  ScoreManager::AddScoreObserver(&levels);
  DefeatWatch watch;
  EventManager::AddEventListener(CustomEvent::PLAYER_DEFEAT, &watch);
  game.player->RegisterObserver(&watch);
  Pickups pickups;
  EventManager::AddEventListener(CustomEvent::TOKEN_COLLECTED, &pickups);
  EventManager::AddEventListener(CustomEvent::POWERUP_COLLECTED, &pickups);

  engine::FrameStatistics timing;
  if (commandLine.frameStats) scene.SetFrameStatistics(&timing);
  scene.Tick(kFrame);  // every manager starts
  for (int run = 1; run <= commandLine.runs; ++run) {
    ScoreManager::Reset();
    levels.Init();
    game.missiles.manager->LockDifficultyLevel(fixedLevel);
    game.missiles.manager->ResetRunCounters();
    thumb.Reset();
    watch = DefeatWatch{};
    pickups.tokens = pickups.powerUps = 0;
    BeginRun(game);

    float survived = 0.0f;
    while (!watch.defeated && survived < kRunCap) {
      if (!watch.hit) thumb.Steer(*game.player, *game.camera, *game.missiles.manager, game.items.manager, kFrame);
      scene.Tick(kFrame);
      if (!watch.hit) survived += engine::Time::deltaTime();
    }

    const MissileManager::RunCounters& c = game.missiles.manager->GetRunCounters();
    const int level = fixedLevel > 0 ? fixedLevel : levels.GetCurrentLevel();
    std::fprintf(out,
                 "run %d: survived %.2f s, score %d, level %d, tokens %d, power-ups %d, missiles exploded %d, deactivated %d, "
                 "collided %d, waves %d\n",
                 run, static_cast<double>(survived), ScoreManager::GetScore(), level, pickups.tokens, pickups.powerUps, c.exploded,
                 c.deactivated, c.collisions, c.wavesRun);

    EndRun(game);
    scene.Tick(kFrame);
  }
  scene.SetFrameStatistics(nullptr);
  if (commandLine.frameStats) std::fputs(timing.Report().c_str(), out);
  ScoreManager::Reset();
  ScoreManager::RemoveScoreObserver(&levels);
  EventManager::RemoveEventListener(CustomEvent::PLAYER_DEFEAT, &watch);
  EventManager::RemoveEventListener(CustomEvent::TOKEN_COLLECTED, &pickups);
  EventManager::RemoveEventListener(CustomEvent::POWERUP_COLLECTED, &pickups);
  game.player->RemoveObserver(&watch);
  return 0;
}

}  // namespace tarvik::app
