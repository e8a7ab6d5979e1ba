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
#include "ui/InGame.h"

namespace tarvik::app {
namespace {

constexpr float kLookAhead = 1.2f;     // seconds a player plans ahead
constexpr float kPlanStep = 0.05f;
constexpr float kTurnRate = Player::ROTATION_DEGREES_PER_SECONDS;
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
      const float d = std::max(0.0f, engine::Vector2::Distance(position, m.position + m.velocity * t) - m.radius) / weight;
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
  if (hasObjective) {
    // A mission's objective comes before any item.
    goal = objective;
    hasGoal = true;
    return;
  }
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
                      float frameSeconds, InGame* controls, Thumb hint) {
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
  for (const Hazard& h : hazards) seen.push_back({h.position, h.velocity, h.radius});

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
          if (Clearance(at, heading, speed, option) < safeClearance) continue;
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
  // A highlighted steering area asks to be pressed and let go: a player does so at once when no
  // missile is near (the next look lets go, which is the release the area asks for).
  if (hint != Thumb::NONE && seen.empty()) thumb = hint;
  Hold(player, controls);
}

void Autopilot::Release(Player& player, InGame* controls) {
  thumb = Thumb::NONE;
  Hold(player, controls);
}

void Autopilot::Hold(Player& player, InGame* controls) {
  if (!controls) {
    player.SetMoveToLeft(thumb == Thumb::LEFT);
    player.SetMoveToRight(thumb == Thumb::RIGHT);
    return;
  }
  // Both are idempotent on the screen: nothing is raised unless the area's state changes.
  if (thumb == Thumb::LEFT) {
    controls->OnTurnLeftButtonEnter();
  } else {
    controls->OnTurnLeftButtonExit();
  }
  if (thumb == Thumb::RIGHT) {
    controls->OnTurnRightButtonEnter();
  } else {
    controls->OnTurnRightButtonExit();
  }
}

}  // namespace tarvik::app
