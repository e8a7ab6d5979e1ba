/*
 * Builds the missile world's objects in the current scene from loaded scene data and wires them
 * together. Build hangs them under one root: the container for missiles, the factory with its
 * templates, the alerts, the spawn points and the manager with its waves. Trail pieces and
 * explosions are only entered as templates in the pool configuration. The templates are builder
 * functions that can run after Build has returned, so they hold copies of the values they need.
 * Wave spawn points have to exist before the waves, whose groups point at them.
 */
#include "missiles/MissileWorld.h"

#include "core/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "missiles/BaseExplosion.h"
#include "missiles/MissileAlertManager.h"
#include "missiles/MissileFactory.h"
#include "missiles/MissileManager.h"
#include "missiles/MissleTargetFollow.h"
#include "missiles/MissleTrail.h"
#include "missiles/SpawnGroupController.h"
#include "missiles/SpawnPointController.h"
#include "missiles/StraightMoveMissile.h"

namespace tarvik {
namespace {

// These four values share one ordering, with trail pieces lowest and alerts highest, so changing
// one moves that sprite relative to the other three kinds.
constexpr int kMissileSortingOrder = 20;
constexpr int kTrailSortingOrder = 10;
constexpr int kExplosionSortingOrder = 30;
constexpr int kAlertSortingOrder = 40;

// The result is null only for a value outside the enum. MissileTemplate writes to it without a
// check, so a new kind needs its own case here.
BaseMissile* AddMissileKind(engine::GameObject& root, const MissileKindData& k) {
  BaseMissile* m = nullptr;
  switch (k.missileType) {
    // The tutorial missile is a homing missile as well, so both kinds take their turning range
    // from the data; for the other kinds those two values are not read.
    case MissileType::TUTORIAL_MISSILE:
    case MissileType::TARGET_FOLLOW: {
      MissleTargetFollow* homing = k.missileType == MissileType::TUTORIAL_MISSILE ? root.AddComponent<TutorialMissile>()
                                                                                  : root.AddComponent<MissleTargetFollow>();
      homing->minRotationSpeed = k.minRotationSpeed;
      homing->maxRotationSpeed = k.maxRotationSpeed;
      m = homing;
      break;
    }
    case MissileType::STRAIGHT_MOVE: m = root.AddComponent<StraightMoveMissile>(); break;
    case MissileType::LATITUDINAL_MOVE: m = root.AddComponent<LatitudinalMovementMissile>(); break;
    case MissileType::LONGITUDINAL_MOVEMENT: m = root.AddComponent<LongitudinalMovementMissile>(); break;
  }
  return m;
}

engine::Template<BaseMissile> MissileTemplate(const MissileKindData& k) {
  return engine::Template<BaseMissile>(std::string("missile ") + MissileTypeName(k.missileType), [k](engine::GameObject& root) {
    root.SetTag("Missile");
    root.SetLayer(engine::LayerMask::NameToLayer("Missile"));
    auto* body = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    body->SetFixedRotation(true);
    auto* collider = root.AddComponent<engine::CircleCollider2D>(k.colliderRadius);
    // As a trigger, the collider reports contact without physics pushing the bodies apart.
    collider->SetIsTrigger(true);
    root.AddComponent<engine::render::SpriteRenderer>(k.sprite, kMissileSortingOrder);
    BaseMissile* m = AddMissileKind(root, k);
    m->missileType = k.missileType;
    m->movementSpeed = k.movementSpeed;
    m->missleTrailTemplateHeight = k.trailSize;
    return m;
  });
}

// T must derive from PoolableObject and have `animator` and `animationLength`, which lets one
// builder serve both the missile's and the aircraft's explosion.
template <class T>
engine::Template<PoolableObject> ExplosionTemplate(const ExplosionData& e, const std::string& name) {
  return engine::Template<PoolableObject>(name, [e](engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::render::SpriteRenderer>(std::string(), kExplosionSortingOrder);
    sprite->SetDrawScale({e.size, e.size});
    auto* animator = root.AddComponent<engine::render::SpriteAnimator>(e.animation, false, false);
    T* explosion = root.AddComponent<T>();
    explosion->animator = animator;
    explosion->animationLength = e.length;
    return explosion;
  });
}

}  // namespace

MissileWorld MissileWorld::Build(const MissileSceneData& data, PoolManager* pools) {
  engine::Scene& scene = engine::Scene::Current();
  MissileWorld w;

  engine::GameObject* root = scene.CreateGameObject("Missiles");
  w.misslesContainer = scene.CreateGameObject("Missiles Container", root->transform())->transform();
  engine::GameObject* alertsContainer = scene.CreateGameObject("Missile Alerts", root->transform());

  // Without a pool manager the rest of the world is still built, only no pools are configured for
  // trails and explosions. Entries are added to whatever the configuration already holds.
  if (pools) {
    const std::string trailSprite = data.trailSprite;
    const MissileKindData* homing = data.Kind(MissileType::TARGET_FOLLOW);
    // One pool serves the missiles of every kind, so its pieces take the homing kind's length, or
    // 0.5 if the data has no such kind. Another kind's trailSize reaches only its own
    // missleTrailTemplateHeight and does not resize these pieces.
    const float trailHeight = homing ? homing->trailSize : 0.5f;
    pools->poolConfig.emplace_back(MissleTrail::POOL_ID,
                                   engine::Template<PoolableObject>(MissleTrail::POOL_ID,
                                                                    [trailSprite, trailHeight](engine::GameObject& o) {
                                                                      auto* sprite = o.AddComponent<engine::render::SpriteRenderer>(
                                                                          trailSprite, kTrailSortingOrder);
                                                                      // Pieces are laid one piece length apart: draw the
                                                                      // puff at that length so the trail reads as a line.
                                                                      engine::Vector2 art = sprite->WorldSize();
                                                                      // Art without a height would mean a division by
                                                                      // zero, so it keeps its own scale. Otherwise a piece
                                                                      // length of 0.5 and art 2 units high give 0.25, used
                                                                      // for both axes to keep the proportions.
                                                                      if (art.y > 0.0f) {
                                                                        float k = trailHeight / art.y;
                                                                        sprite->SetDrawScale({k, k});
                                                                      }
                                                                      auto* piece = o.AddComponent<MissleTrail>();
                                                                      piece->trailSpriteRenderer = sprite;
                                                                      piece->height = trailHeight;
                                                                      return piece;
                                                                    }),
                                   data.trailPoolSize);
    pools->poolConfig.emplace_back(MissleExplosion::POOL_ID,
                                   ExplosionTemplate<MissleExplosion>(data.missileExplosion, MissleExplosion::POOL_ID),
                                   data.missileExplosionPoolSize);
    pools->poolConfig.emplace_back(PlayerExplosion::POOL_ID,
                                   ExplosionTemplate<PlayerExplosion>(data.playerExplosion, PlayerExplosion::POOL_ID),
                                   data.playerExplosionPoolSize);
  }

  w.factory = root->AddComponent<MissileFactory>();
  // The order of the entries does not matter for distinct kinds, as the factory looks them up by
  // missileType.
  for (const MissileKindData& k : data.missiles) w.factory->missileTemplates.push_back({k.missileType, MissileTemplate(k)});

  w.alerts = alertsContainer->AddComponent<MissileAlertManager>();
  w.alerts->alertsContainer = alertsContainer->transform();
  // Local copies for the builder below to capture; capturing `data` by reference would tie the
  // template to an object that may be gone when an alert is made.
  const std::string alertSprite = data.alertSprite;
  const engine::Vector2 alertSize = data.alertSize;
  w.alerts->missileAlertTemplate = engine::Template<MissileAlert>("missile alert", [alertSprite, alertSize](engine::GameObject& o) {
    auto* alert = o.AddComponent<MissileAlert>();
    // The picture sits on a child object, so its transform can be changed apart from the alert's
    // own. The scene is taken from the object being built, not from the one current during Build.
    engine::GameObject* image = o.scene().CreateGameObject("image", o.transform());
    alert->image = image->AddComponent<engine::render::SpriteRenderer>(alertSprite, kAlertSortingOrder);
    alert->imageSize = alertSize;
    return alert;
  });

  engine::GameObject* freePoints = scene.CreateGameObject("Free Spawn Points", root->transform());
  w.freeSpawnPoints = freePoints->AddComponent<SpawnPointController>();
  for (size_t i = 0; i < data.freeSpawnPoints.size(); ++i) {
    engine::GameObject* p = scene.CreateGameObject("spawn point " + std::to_string(i), freePoints->transform());
    // The position set here is the offset from the aircraft as it stands in the data, not a place
    // in the world.
    p->transform()->SetPosition(data.freeSpawnPoints[i]);
    w.freeSpawnPoints->spawnPoints.push_back(p->AddComponent<SpawnPoint>());
  }

  engine::GameObject* wavePoints = scene.CreateGameObject("Wave Spawn Points", root->transform());
  // Keeps the order of the data: entry i of w.waveSpawnPoints belongs to entry i of
  // data.waveSpawnPoints. The waves below rely on this when they turn a name into an index, so no
  // point may be skipped or sorted here.
  for (const auto& [name, offset] : data.waveSpawnPoints) {
    engine::GameObject* p = scene.CreateGameObject("spawn point " + name, wavePoints->transform());
    p->transform()->SetPosition(offset);
    w.waveSpawnPoints.push_back(p->AddComponent<SpawnPoint>());
  }

  // The fields can be filled in after the component is added because the manager's Awake and Start
  // read none of them.
  w.manager = root->AddComponent<MissileManager>();
  w.manager->missileSpawnPointController = w.freeSpawnPoints;
  w.manager->misslesContainer = w.misslesContainer;
  // The same animations and sizes that the explosion templates use. The two must stay in step, or
  // the frames prepared ahead are not those the explosions draw.
  w.manager->explosionLooks = {{data.missileExplosion.animation, data.missileExplosion.size},
                               {data.playerExplosion.animation, data.playerExplosion.size}};
  engine::GameObject* waves = scene.CreateGameObject("Missile Strategies", root->transform());
  for (const MissileStrategyData& s : data.waves) {
    // The manager becomes the owner when the strategy is moved into its list. The strategy's
    // address stays the same as that list grows, so plain pointers to a wave remain good while the
    // manager keeps it.
    auto strategy = std::make_unique<MissileStrategy>();
    strategy->minLevel = s.minLevel;
    strategy->successRate = s.successRate;
    strategy->chooseSpawnGroupsSequentially = s.chooseSpawnGroupsSequentially;
    strategy->executeInParallel = s.executeInParallel;
    strategy->randomAmount = s.randomAmount;
    strategy->decreaseAlertDurationOverTime = s.decreaseAlertDurationOverTime;
    engine::GameObject* groups = scene.CreateGameObject("wave " + s.name, waves->transform());
    strategy->spawnGroupController = groups->AddComponent<SpawnGroupController>();
    for (const SpawnGroupData& g : s.spawnGroups) {
      int index = data.WaveSpawnPointIndex(g.spawnPoint);
      // A group naming an unknown point is left out, while the wave keeps its other groups. For a
      // known one the index leads to the object: the second name in the data gives 1 and so the
      // second point created above.
      if (index < 0) continue;
      strategy->spawnGroupController->spawnGroups.emplace_back(g.missileType, w.waveSpawnPoints[static_cast<size_t>(index)]);
    }
    // SetMissileTarget reaches only the waves already in this list, so the target has to be set
    // after the waves are added.
    w.manager->missileStrategies.push_back(std::move(strategy));
  }
  return w;
}

}  // namespace tarvik
