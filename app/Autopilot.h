#pragma once
// A thumb for headless runs: holds left, right or nothing to dodge the missiles it can see and, when
// that is safe, to fly through the tokens and power-ups. It reads only what a player sees (its own
// aircraft, the missiles and items inside the view, and the edge pointers of items out of view,
// frame by frame) and steers only through the turn controls.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace tarvik {
class BaseMissile;
class Player;
class CameraController;
class InGame;
class ItemManager;
class MissileManager;
}  // namespace tarvik

namespace tarvik::app {

class Autopilot {
 public:
  enum class Thumb { NONE, LEFT, RIGHT };

  // A threat besides the missile manager's missiles: a campaign hazard (a tile, a cannon or its
  // ball, a launcher's missile), `radius` its reach beyond its centre.
  struct Hazard {
    engine::Vector2 position;
    engine::Vector2 velocity;
    float radius = 0.0f;
  };

  explicit Autopilot(uint32_t seed) : random(seed) {}

  // A mission's current objective: steered for, in place of the items, while it is set.
  void SetObjective(bool has, engine::Vector2 at = {}) {
    hasObjective = has;
    objective = at;
  }
  // How close a path may come to a threat (weighted, see Clearance) and still be taken towards
  // the item or objective.
  void SetSafeClearance(float clearance) { safeClearance = clearance; }
  // The campaign hazards in view this frame.
  void SetHazards(std::vector<Hazard> inView) { hazards = std::move(inView); }

  // Looks at the screen and moves the thumb; call once per frame before the frame runs. With the
  // in-game screen's `controls` the thumb holds its steering areas (as a finger does, so the
  // tutorial hears it) and answers a highlighted area, `hint`, when nothing threatens; without, it
  // sets the aircraft's turn flags.
  void Steer(Player& player, const CameraController& camera, const MissileManager& missiles, const ItemManager* items,
             float frameSeconds, InGame* controls = nullptr, Thumb hint = Thumb::NONE);
  // Lets go of the controls (the run is over, or the thumb rests).
  void Release(Player& player, InGame* controls);
  Thumb GetThumb() const { return thumb; }
  // Holds `held` instead of steering (a replay's recorded controls).
  void Press(Thumb held, Player& player, InGame* controls) {
    thumb = held;
    Hold(player, controls);
  }
  void Reset();

 private:
  struct Seen {
    engine::Vector2 position;
    engine::Vector2 velocity;
    float radius = 0.0f;
  };
  // How close the nearest missile comes over the next second or so if the thumb does `option`.
  float Clearance(engine::Vector2 position, float heading, float speed, Thumb option) const;
  // How close the thumb's path comes to the item it is after (0 without one).
  float Approach(engine::Vector2 position, float heading, float speed, Thumb option) const;
  // The item to chase: the nearest one in view, else where the nearest edge pointer leads.
  void LookForItems(const Player& player, const CameraController& camera, const ItemManager* items);
  void Hold(Player& player, InGame* controls);

  engine::Random random;
  Thumb thumb = Thumb::NONE;
  float untilNextLook = 0.0f;
  std::vector<Seen> seen;
  bool hasGoal = false;
  engine::Vector2 goal{};
  bool hasObjective = false;
  engine::Vector2 objective{};
  std::vector<Hazard> hazards;
  float safeClearance = 3.0f;
  // Each missile is followed by a handle, so a new one built where a dead one lived is not
  // mistaken for it.
  struct Tracked {
    engine::Handle<BaseMissile> missile;
    engine::Vector2 position;
  };
  std::vector<Tracked> lastPositions;
  std::vector<Tracked> positionsNow;
};

}  // namespace tarvik::app
