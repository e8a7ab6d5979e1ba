/*
 * Turns the campaign data into a tree of scene objects: one root, then worlds, missions, and
 * objectives with their hazards. For each objective in the data, BuildObjective makes the object
 * with its trigger collider and sprites, then BuildHazards places cannons, launchers and tiles
 * beside it under the same mission object. The parts are joined by raw pointers in lists filled
 * here, and the order of those lists is the order of play. Owners, mission numbers and the
 * selected mission are not set here but by the later Init calls, which read these lists and so
 * must come after Build.
 */
#include "modes/campaign/CampaignWorld.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "missiles/MissileLauncher.h"
#include "missiles/Obstacle.h"
#include "modes/campaign/CheckPointMissionObjective.h"
#include "modes/campaign/CollectTokenMissionObjective.h"
#include "modes/campaign/FinalGoalArrow.h"
#include "modes/campaign/MissionFinalGoal.h"
#include "modes/campaign/MissionManager.h"
#include "modes/campaign/TimedMission.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"

namespace tarvik {
namespace {

// Goal arrows use this order plus one and cannon balls the hazard order minus one, which is 7 for
// both; changing either constant shifts them against each other.
constexpr int kObjectiveSortingOrder = 6;
constexpr int kHazardSortingOrder = 8;

// Sets the position with SetPosition after parenting, while gate posts and goal arrows use
// SetLocalPosition because their offsets are relative to the objective.
engine::GameObject* Child(engine::Scene& scene, const std::string& name, engine::Transform* parent, engine::Vector2 at,
                          float rotation = 0.0f) {
  engine::GameObject* o = scene.CreateGameObject(name, parent);
  o->transform()->SetPosition(at);
  o->transform()->SetRotation(rotation);
  return o;
}

// Returns the objective component, or null for a kind outside the enum, in which case Build leaves
// out that objective together with its hazards.
MissionObjective* BuildObjective(engine::Scene& scene, const CampaignLook& look, const ObjectiveSceneData& d,
                                 engine::Transform* parent, int index) {
  const std::string name = "Objective " + std::to_string(index + 1);
  engine::GameObject* o = Child(scene, name, parent, d.position, d.rotation);
  switch (d.kind) {
    case ObjectiveKind::CHECKPOINT: {
      o->AddComponent<engine::BoxCollider2D>(engine::Vector2{look.gateWidth, look.gateDepth})->SetIsTrigger(true);
      auto* gate = o->AddComponent<CheckPointMissionObjective>();
      gate->defaultSprite = look.gateDefaultSprite;
      gate->completedSprite = look.gateCompletedSprite;
      // Posts are children with local offsets, so they turn with the gate. A gateWidth of 4 puts
      // them at x -2 and 2, the two ends of the trigger box.
      auto post = [&](const char* postName, float x) {
        engine::GameObject* p = scene.CreateGameObject(postName, o->transform());
        p->transform()->SetLocalPosition({x, 0});
        return p->AddComponent<engine::render::SpriteRenderer>(look.gateDefaultSprite, kObjectiveSortingOrder);
      };
      gate->leftCheckpoint = post("LeftCheckpoint", -look.gateWidth * 0.5f);
      gate->rightCheckpoint = post("RightCheckpoint", look.gateWidth * 0.5f);
      return gate;
    }
    case ObjectiveKind::COLLECTABLE: {
      o->AddComponent<engine::CircleCollider2D>(look.collectableRadius)->SetIsTrigger(true);
      o->AddComponent<engine::render::SpriteRenderer>(look.collectableSprite, kObjectiveSortingOrder);
      return o->AddComponent<CollectTokenMissionObjective>();
    }
    case ObjectiveKind::FINAL_GOAL: {
      o->AddComponent<engine::CircleCollider2D>(look.goalRadius)->SetIsTrigger(true);
      o->AddComponent<engine::render::SpriteRenderer>(look.goalSprite, kObjectiveSortingOrder);
      auto* goal = o->AddComponent<MissionFinalGoal>();
      // Four arrows around the goal, each pointing at it and swinging towards it.
      struct Side {
        // Unit direction from the goal's centre to the arrow, scaled by goalArrowOffset.
        engine::Vector2 offset;
        float rotation;
        AnimationDirection direction;
        // Opposite to the offset, so that the swing goes inwards. With an offset of 3 and a
        // distance of 1, the arrow at y -3 moves to -2, and the one at y 3 moves to 2.
        float sign;
      } sides[] = {{{0, -1}, 0.0f, AnimationDirection::VERTICALLY, 1.0f},
                   {{0, 1}, 180.0f, AnimationDirection::VERTICALLY, -1.0f},
                   {{-1, 0}, -90.0f, AnimationDirection::HORIZONTALLY, 1.0f},
                   {{1, 0}, 90.0f, AnimationDirection::HORIZONTALLY, -1.0f}};
      for (const Side& s : sides) {
        engine::GameObject* a = scene.CreateGameObject("FinalGoalArrow", o->transform());
        a->transform()->SetLocalPosition(s.offset * look.goalArrowOffset);
        a->transform()->SetRotation(s.rotation);
        a->AddComponent<engine::render::SpriteRenderer>(look.goalArrowSprite, kObjectiveSortingOrder + 1);
        auto* arrow = a->AddComponent<FinalGoalArrow>();
        arrow->distance = s.sign * look.goalArrowDistance;
        arrow->animationDuration = look.goalArrowDuration;
        arrow->animationDirection = s.direction;
        // The goal starts and stops its arrows through this list without a null check, so only
        // real arrows may go in.
        goal->finalGoalArrows.push_back(arrow);
      }
      return goal;
    }
  }
  return nullptr;
}

// Hazards hang under the mission object, not under the objective, so they follow the mission's
// active state. Cannons and launchers are also added to the objective's obstacles, through which
// they hear of its init, start, completion and restart.
void BuildHazards(engine::Scene& scene, const CampaignLook& look, const CampaignHazardValues& values,
                  const ObjectiveSceneData& d, engine::Transform* mission, MissionObjective* objective) {
  // Negative when there is no such layer; the balls then keep their default layer.
  const int missileLayer = engine::LayerMask::NameToLayer("Missile");
  for (const CannonSceneData& c : d.cannons) {
    engine::GameObject* o = Child(scene, "Cannon", mission, c.position, c.rotation);
    o->AddComponent<engine::render::SpriteRenderer>(look.cannonSprite, kHazardSortingOrder);
    auto* cannon = o->AddComponent<Cannon>();
    cannon->cannonBallLocalPosition = {look.cannonMuzzle, 0};
    // Copied to locals because the lambda captures by value and may run after this function has
    // returned. Using look inside it would copy the whole struct into the capture.
    const std::string ballSprite = look.cannonBallSprite;
    const float radius = values.cannonBallRadius;
    const float range = values.cannonBallRange;
    cannon->cannonBallTemplate = engine::Template<CannonBall>("cannonball", [=](engine::GameObject& root) {
      root.SetTag("Barrier");
      // On the missiles' layer: the ghost flies through balls as through missiles.
      if (missileLayer >= 0) root.SetLayer(missileLayer);
      auto* ball = root.AddComponent<CannonBall>();
      ball->physicsBody = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
      ball->physicsBody->SetFixedRotation(true);
      root.AddComponent<engine::CircleCollider2D>(radius)->SetIsTrigger(true);
      root.AddComponent<engine::render::SpriteRenderer>(ballSprite, kHazardSortingOrder - 1);
      ball->range = range;
      return ball;
    });
    objective->obstacles.push_back(cannon);
  }
  for (const LauncherSceneData& l : d.launchers) {
    engine::GameObject* o = Child(scene, "MissileLauncher", mission, l.position);
    o->AddComponent<engine::render::SpriteRenderer>(look.launcherSprite, kHazardSortingOrder);
    auto* launcher = o->AddComponent<MissileLauncher>();
    objective->obstacles.push_back(launcher);
    // The trigger area is an object of its own, since it can lie far from the launcher. It knows
    // the launcher directly and is not one of the objective's obstacles.
    if (l.hasTrigger) {
      engine::GameObject* t = Child(scene, "MissileLauncherTrigger", mission, l.triggerPosition);
      t->AddComponent<engine::CircleCollider2D>(l.triggerRadius)->SetIsTrigger(true);
      auto* trigger = t->AddComponent<MissileLauncherTrigger>();
      trigger->launchers = {launcher};
      trigger->singleShot = l.singleShot;
    }
  }
  for (const TileSceneData& tile : d.tiles) {
    engine::GameObject* o = Child(scene, "ObstacleTile", mission, tile.position);
    o->AddComponent<engine::BoxCollider2D>(tile.size)->SetIsTrigger(true);
    auto* sprite = o->AddComponent<engine::render::SpriteRenderer>(look.tileSprite, kHazardSortingOrder);
    // Stretches the picture to the collider's size: a 4 by 2 tile with 2 by 2 art is drawn at
    // scale 2 by 1. Art without a size would mean dividing by zero, so its scale is left alone.
    const engine::Vector2 art = sprite->WorldSize();
    if (art.x > 0.0f && art.y > 0.0f) sprite->SetDrawScale({tile.size.x / art.x, tile.size.y / art.y});
    // Not added to the obstacles: a tile gets no notices from the objective and is simply there
    // while the mission is active.
    o->AddComponent<ObstacleTile>();
  }
}

}  // namespace

// Each call creates another Campaign tree in the current scene.
WorldManager* CampaignWorld::Build(const CampaignSceneData& data, const CampaignHazardValues& hazards) {
  engine::Scene& scene = engine::Scene::Current();
  engine::GameObject* root = scene.CreateGameObject("Campaign");
  auto* manager = root->AddComponent<WorldManager>();
  for (const WorldSceneData& w : data.worlds) {
    engine::GameObject* wo = scene.CreateGameObject("World " + std::to_string(w.id), root->transform());
    auto* world = wo->AddComponent<World>();
    // Together with the mission number this is the key for looking up stored stars, so changing an
    // id in the data detaches a world from its stars.
    world->id = w.id;
    world->worldName = w.name;
    world->icon = w.icon;
    world->titleColor = w.titleColor;
    world->titleShadowColor = w.titleShadowColor;
    world->missionManager = wo->AddComponent<MissionManager>();
    int number = 0;
    for (const MissionSceneData& m : w.missions) {
      // Counts from 1 within each world, so the third mission of world 2 is named "Mission 2-3".
      // MissionManager::Init counts the same list in the same way, which keeps names and mission
      // numbers in step.
      ++number;
      engine::GameObject* mo =
          scene.CreateGameObject("Mission " + std::to_string(w.id) + "-" + std::to_string(number), wo->transform());
      auto* mission = mo->AddComponent<TimedMission>();
      mission->timeLimit = m.timeLimit;
      mission->difficultyLevel = m.difficulty;
      mission->rewards = m.rewards;
      int index = 0;
      for (const ObjectiveSceneData& o : m.objectives) {
        MissionObjective* objective = BuildObjective(scene, data.look, o, mo->transform(), index++);
        if (!objective) continue;
        BuildHazards(scene, data.look, hazards, o, mo->transform(), objective);
        mission->objectives.push_back(objective);
      }
      world->missionManager->missions.push_back(mission);
      // Out of the sky until played: nothing of it runs, fires or collides before then.
      mo->SetActive(false);
    }
    manager->worlds.push_back(world);
  }
  return manager;
}

}  // namespace tarvik
