/*
 * Flies a missile along its nose from launch to removal. Start registers it with the managers,
 * whose update calls burn its life time and set its velocity, while triggers make it explode. Both
 * endings go through Destroy, which tells the controller and then either hides the missile behind
 * a pooled explosion or shrinks it away. The object itself goes in InstantDestroy, reached from
 * the explosion's callback, from the end of the shrink, or directly when neither can run.
 */
#include "missiles/BaseMissile.h"

#include <cmath>

#include "core/CustomEvent.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/TimeManager.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "items/FloatingTextManager.h"
#include "missiles/IMissileController.h"
#include "missiles/MissileLinks.h"
#include "missiles/MissleExplosion.h"
#include "missiles/ScoreManager.h"

namespace tarvik {
namespace {

const std::string kPlayerTag = "Player";
const std::string kMissileTag = "Missile";
const std::string kBarrierTag = "Barrier";
constexpr engine::Color kSlowTextColor{0.8745f, 0.8745f, 0.8745f, 1.0f};

// The tag of the body the collider belongs to.
const std::string& BodyTag(const engine::Collider2D& other) {
  if (engine::Rigidbody2D* rb = other.attachedRigidbody()) return rb->gameObject()->tag();
  return other.tag();
}

}  // namespace

BaseMissile::~BaseMissile() = default;

void BaseMissile::Awake() {
  lifeTime = GetInitialLifeTime();
  // OnUpdate uses the trail controller without a null check, so it has to exist before Start
  // registers for updates.
  trailController = std::make_unique<MissileTrailController>(this);
  destroying = false;
  destroyedOnMissleHit = false;
  physicsBody = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void BaseMissile::Start() {
  IndicableObject::Start();
  if (GameManager* gm = GameManager::GetInstance()) gm->AddGameStateObserver(this);
  if (UpdateManager* um = UpdateManager::GetInstance()) {
    um->AddUpdatable(this);
    um->AddFixedUpdatable(this);
  }
  registered = true;
  // The time manager answers with the current scale at once.
  if (TimeManager* tm = TimeManager::GetInstance()) tm->AddTimeControlledObject(this);
}

// Reached from InstantDestroy and again from OnDestroy; the flag lets the second call skip the
// managers.
void BaseMissile::Unregister() {
  UnregisterIndicable();
  if (!registered) return;
  registered = false;
  if (GameManager* gm = GameManager::GetInstance()) gm->RemoveGameStateObserver(this);
  if (UpdateManager* um = UpdateManager::GetInstance()) {
    um->RemoveUpdatable(this);
    um->RemoveFixedUpdatable(this);
  }
  if (TimeManager* tm = TimeManager::GetInstance()) tm->RemoveTimeControlledObject(this);
}

void BaseMissile::OnDestroy() {
  Unregister();
  IndicableObject::OnDestroy();
}

void BaseMissile::Init(IMissileController* controller, engine::Transform* newTarget, engine::Vector2 position,
                       engine::Transform* parent) {
  target = newTarget;
  missileController = controller;
  transform()->SetPosition(position);
  transform()->SetParent(parent, true);

  // The pan follows the side on which the target lies: a target at x 2 and a missile at x 5 give
  // LEFT. An equal x or no target keeps DEFAULT.
  MissileLinks::Pan pan = MissileLinks::Pan::DEFAULT;
  if (newTarget) {
    float tx = newTarget->position().x;
    if (tx < position.x) {
      pan = MissileLinks::Pan::LEFT;
    } else if (tx > position.x) {
      pan = MissileLinks::Pan::RIGHT;
    }
  }
  MissileLinks::PlayMissileLaunch(pan);
}

void BaseMissile::OnUpdate() {
  IndicableObject::OnUpdate();
  // Without a target the life time stands still too, so only a missile that has one can burn out.
  if (target && !destroying) {
    trailController->UpdateTrail();
    lifeTime -= engine::Time::deltaTime();
    if (lifeTime <= 0.0f) {
      Destroy(false);
      EventManager::Dispatch(CustomEvent::MISSILE_DEACTIVATED, this);
    }
  }
}

void BaseMissile::OnFixedUpdate() {
  // Set afresh from the nose at each fixed step, so turning the nose is enough to steer. A
  // movementSpeed of 4 at a scale of 0.5 gives a factor of 2.
  if (physicsBody) physicsBody->SetVelocity(GetNoseDirection() * (movementSpeed * localTimeScale));
}

void BaseMissile::OnPause() {
  if (!physicsBody) return;
  // Read before the velocity is zeroed, so OnUnpause can put it back.
  velocityCache = physicsBody->velocity();
  physicsBody->SetVelocity({});
}

void BaseMissile::OnUnpause() {
  if (physicsBody) physicsBody->SetVelocity(velocityCache);
}

void BaseMissile::OnTimeScaleChange(float timeScale) {
  localTimeScale = timeScale;
  // A missile launched during slow motion shows the text as well, because registering in Start
  // brings the current scale at once.
  if (timeScale < 1.0f) {
    if (FloatingTextManager* texts = FloatingTextManager::GetInstance()) {
      texts->Show("SLOW", GetPosition(), kSlowTextColor, FloatingText::FontSize::SMALL, FloatingText::AnimationType::MOVE_DOWN);
    }
  }
}

void BaseMissile::OnTriggerEnter2D(engine::Collider2D& other) {
  // A missile that is shrinking or waiting for its explosion ignores further contacts.
  if (destroying) return;
  const std::string& tag = BodyTag(other);
  if (tag == kPlayerTag || tag == kBarrierTag) {
    Explode();
  } else if (tag == kMissileTag) {
    engine::GameObject* otherObject = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    // Runs before Explode, so the collision is scored and announced ahead of the explosion.
    if (BaseMissile* otherMissile = otherObject->GetComponent<BaseMissile>()) OnMissileCollision(*otherMissile);
    Explode();
  }
}

void BaseMissile::OnMissileCollision(BaseMissile& other) {
  // Two colliding missiles can each get a trigger call. The first call marks both, so the other
  // returns here and the pair scores once, while each missile still explodes through its own call.
  if (destroyedOnMissleHit) return;
  EventManager::Dispatch(CustomEvent::MISSILE_COLLISION, this);
  ScoreManager::AddMissileScore(ScoreManager::MISSLE_COLLISION_SCORE);
  SetDestroyedOnMissleHit(true);
  other.SetDestroyedOnMissleHit(true);

  engine::Vector2 position = GetPosition();
  float distance = engine::Vector2::Distance(position, MissileLinks::AircraftPosition(position));
  // The shake weakens with distance down to a floor: 0.6 units away gives 0.8, and from 1.5 units
  // on it stays at 0.5.
  MissileLinks::ShakeCamera(std::max(1.0f - distance / 3.0f, 0.5f), 3);

  if (FloatingTextManager* texts = FloatingTextManager::GetInstance()) {
    texts->Show("+" + std::to_string(ScoreManager::MISSLE_COLLISION_SCORE), position, engine::Color::White(),
                FloatingText::AnimationType::MOVE_UP);
  }
}

void BaseMissile::Explode() {
  MissileLinks::PlayExplosion();
  Destroy(true);
  // Sent after Destroy, so listeners meet a missile already marked as destroying and already
  // reported to its controller.
  EventManager::Dispatch(CustomEvent::MISSILE_EXPLODED, this);
}

void BaseMissile::Destroy(bool exploded) {
  // Keeps a second ending from reporting to the controller again or starting another explosion or
  // shrink.
  if (destroying) return;
  destroying = true;
  if (missileController) missileController->OnMissleDestroyed(this);

  if (exploded) {
    engine::Vector2 position = GetPosition();
    engine::Transform* parent = GetParent();
    // Hidden but kept alive, since the explosion holds this missile as its target and calls
    // OnExplode when its time is up.
    Hide();
    auto* explosion = PoolManager::GetInstance()
                          ? dynamic_cast<MissleExplosion*>(PoolManager::GetInstance()->GetObjectById(MissleExplosion::POOL_ID))
                          : nullptr;
    if (explosion) {
      explosion->Init(this, position, parent);
    } else {
      // No explosion to wait for: the missile goes at once.
      OnExplode();
    }
  } else {
    // Burnt out: no more steering or trail; it shrinks away while flying straight on.
    target.Reset();
    // OnFixedUpdate does not check destroying, so the missile keeps moving during the shrink. A
    // tween that is not valid would bring no completion call, hence the direct removal below.
    engine::TweenHandle shrink = engine::Tween::Scale(gameObject(), 0.0f, SHRINK_DURATION);
    if (shrink.valid()) {
      shrink.SetEase(engine::Ease::InQuad).SetOnComplete([this] { InstantDestroy(); });
    } else {
      InstantDestroy();
    }
  }
}

void BaseMissile::InstantDestroy() {
  // Done before the object is destroyed, so that no manager is left holding a pointer to it.
  Unregister();
  engine::Destroy(gameObject());
}

void BaseMissile::OnExplode() { InstantDestroy(); }

void BaseMissile::Show() { IndicableObject::Show(); }

void BaseMissile::Hide() { IndicableObject::Hide(); }

engine::Vector2 BaseMissile::GetPosition() const { return transform()->position(); }

engine::Transform* BaseMissile::GetParent() const { return transform()->parent(); }

float BaseMissile::GetRotation() const { return transform()->rotation(); }

engine::Vector2 BaseMissile::GetNoseDirection() const { return transform()->up(); }

void BaseMissile::SetNoseDirection(engine::Vector2 direction) {
  // A zero vector has no angle, so the present rotation stays.
  if (direction.SqrMagnitude() <= 0.0f) return;
  // Measured from straight up, counterclockwise positive: (0, 1) gives 0, (1, 0) gives -90 and
  // (-1, 0) gives 90.
  float degrees = std::atan2(-direction.x, direction.y) * engine::Mathf::Rad2Deg;
  transform()->SetRotation(degrees);
}

}  // namespace tarvik
