/*
 * Flies the player's aircraft: OnUpdate turns the heading from the steering flags, and
 * OnFixedUpdate turns that heading into velocity. Start registers for updates and game states, but
 * nothing moves until Init has supplied a skin and a position. Power-up effects act through
 * SetSpeed, the shield methods and the ghost methods, which change the flight state and pass the
 * look on to the skin. A hit either uses up the shield or hides the aircraft and starts the
 * explosion, whose end reaches the observers through OnExplode.
 */
#include "flight/Player.h"

#include <algorithm>
#include <cmath>

#include "core/CustomEvent.h"
#include "core/GameManager.h"
#include "core/RunRecorder.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/Aircraft.h"
#include "flight/PlayerSkin.h"
#include "items/PowerUpController.h"

namespace tarvik {
namespace {
Player* g_instance = nullptr;

// Headings stay in [0, 360) as the engine reports them, so long flights keep their precision.
float WrapDegrees(float degrees) {
  // Corrects by one turn at most, so the input has to lie within a turn of the range: -0.5 becomes
  // 359.5 and 361 becomes 1.
  if (degrees >= 360.0f) degrees -= 360.0f;
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees;
}
}  // namespace

Player::Player() {
  g_instance = this;
  powerUpController = std::make_unique<PowerUpController>(this);
  glidingController = std::make_unique<GlidingController>(this);
}

Player::~Player() {
  // A newer Player may already have taken the slot; destroying the older one must not clear it.
  if (g_instance == this) g_instance = nullptr;
}

Player* Player::GetInstance() { return g_instance; }

void Player::Start() {
  if (GameManager* gm = GameManager::GetInstance()) gm->AddGameStateObserver(this);
  if (UpdateManager* um = UpdateManager::GetInstance()) {
    um->AddUpdatable(this);
    um->AddFixedUpdatable(this);
  }
  powerUpController->Init();
}

// Undoes Start. The managers are looked up again and may be gone by now, hence the null checks.
void Player::OnDestroy() {
  if (PlayerSkin* s = skin.Get()) s->StopGlidingAnimation();
  if (GameManager* gm = GameManager::GetInstance()) gm->RemoveGameStateObserver(this);
  if (UpdateManager* um = UpdateManager::GetInstance()) {
    um->RemoveUpdatable(this);
    um->RemoveFixedUpdatable(this);
  }
  powerUpController->Destroy();
}

void Player::Init(const Aircraft& aircraft, engine::Vector2 initialPosition) {
  if (PlayerSkin* old = skin.Get()) old->DestroySelf();
  // Null when the aircraft has no skin template; the aircraft then flies without a look, which is
  // why each use of the skin is guarded.
  PlayerSkin* fresh = aircraft.GetNewSkinInstance();
  skin = fresh;
  if (fresh) fresh->Init(transform());
  Show();
  // Undoes a speed left over from an earlier run. The field is set directly, so the high-speed
  // effect is hidden separately below.
  movementSpeed = DEFAULT_MOVEMENT_SPEED;
  initialized = true;
  if (fresh) fresh->HideHighSpeedEffect();
  transform()->SetPosition(initialPosition);
  if (fresh) fresh->PlayGlidingAnimation();
}

void Player::Show() { gameObject()->SetActive(true); }
void Player::Hide() { gameObject()->SetActive(false); }

// Leaves the aircraft hidden at the origin, heading 0, with no steering held; Init shows it again
// for the next run.
void Player::Restart() {
  Hide();
  if (physicsBody) physicsBody->SetVelocity({});
  transform()->SetRotation(0.0f);
  transform()->SetPosition({});
  powerUpController->StopAll();
  movingLeft = false;
  movingRight = false;
}

void Player::GlideLeft() { glidingController->GlideLeft(); }
void Player::GlideRight() { glidingController->GlideRight(); }
void Player::StopGliding() { glidingController->Stop(); }
float Player::GetGlidingRemainingTimePercentage() const { return glidingController->GetRemainingTimePercentage(); }

void Player::RegisterObserver(IPlayerObserver* observer) {
  if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end()) observers.push_back(observer);
}

void Player::RemoveObserver(IPlayerObserver* observer) {
  auto it = std::find(observers.begin(), observers.end(), observer);
  if (it != observers.end()) observers.erase(it);
}

float Player::GetHeading() const { return transform()->localRotation(); }

void Player::OnUpdate() {
  // A global time scale lowered elsewhere climbs back to 1 (0 stays 0: no time passes then).
  engine::Time::SetTimeScale(std::clamp(engine::Time::timeScale() + engine::Time::deltaTime(), 0.0f, 1.0f));
  if (!initialized) return;
  RunRecorder::NoteControls(movingLeft, movingRight);
  glidingController->OnUpdate();

  engine::Transform* t = transform();
  PlayerSkin* s = skin.Get();
  if (movingLeft && movingRight) {
    // Both directions held cancel out. The heading is rounded up to a whole degree and then stays
    // there: 41.3 becomes 42, and 359.2 becomes 360, wrapped to 0.
    t->SetLocalRotation(WrapDegrees(std::ceil(t->localRotation())));
  } else if (movingLeft) {
    if (s) s->OnMovingLeft();
    // Left raises the angle and right lowers it. Scaling by the frame time keeps the turn rate
    // independent of the frame rate.
    t->SetLocalRotation(WrapDegrees(t->localRotation() + rotationAnglePerSecond * engine::Time::deltaTime()));
  } else if (movingRight) {
    if (s) s->OnMovingRight();
    t->SetLocalRotation(WrapDegrees(t->localRotation() - rotationAnglePerSecond * engine::Time::deltaTime()));
  } else if (s) {
    s->OnMovingForward();
  }
}

void Player::OnFixedUpdate() {
  if (!initialized) return;
  // Replaces the whole velocity, so it has to come before the gliding step, whose sideways push
  // would otherwise be overwritten.
  if (physicsBody) physicsBody->SetVelocity(transform()->up() * movementSpeed);
  glidingController->OnFixedUpdate();
}

void Player::OnPause() {
  // Dropping the steering here keeps a direction held at the moment of pausing from turning the
  // aircraft after the pause.
  movingLeft = false;
  movingRight = false;
  if (physicsBody) {
    // Read before the velocity is zeroed, or OnUnpause would restore a standstill.
    velocityCache = physicsBody->velocity();
    physicsBody->SetVelocity({});
  }
}

void Player::OnUnpause() {
  if (physicsBody) physicsBody->SetVelocity(velocityCache);
}

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.CompareTag("Missile") || other.CompareTag("Barrier")) OnHit();
}

void Player::OnHit() {
  // A hidden aircraft is already down (or not flying): an obstacle tile reporting a contact of the
  // same physics step must not blow it up and report its defeat a second time.
  if (!gameObject()->activeSelf()) return;
  // hittable is false while a shield is up: EnableShield clears it and DisableShield sets it. The
  // hit is spent on ending the shield, and the aircraft flies on.
  if (!hittable) {
    EventManager::Dispatch(CustomEvent::SHIELD_DESTROYED, this);
    powerUpController->OnPowerUpEnd(PowerUpType::SHIELD);
    return;
  }
  // Hidden before anything else is told, so a further hit stops at the active check above.
  Hide();
  if (PlayerSkin* s = skin.Get()) {
    s->PlayExplosionAnimation(this);
  } else {
    OnExplode();  // nothing to play: the defeat follows at once
  }
  // With a skin this event goes out while the explosion is still playing, ahead of the observers;
  // without one, OnExplode has already told them.
  EventManager::Dispatch(CustomEvent::PLAYER_DEFEAT, this);
}

void Player::OnExplode() {
  // Indexing keeps the loop valid if an observer registers another during the call.
  for (size_t i = 0; i < observers.size(); ++i) observers[i]->OnPlayerDefeated();
}

engine::Vector2 Player::GetPosition() const { return transform()->position(); }
engine::Transform* Player::GetPlacement() { return transform(); }

void Player::OnPowerUpStart(PowerUpType type) {
  if (type != PowerUpType::SHIELD) return;
  // The skin receives the running effect itself, so the controller must already hold it when this
  // is called.
  if (PlayerSkin* s = skin.Get()) s->ShowShield(powerUpController->GetCurrentPowerUpEffectByPowerUpType(PowerUpType::SHIELD));
}

// Nothing to undo here: DisableShield, OnTurnBackFromGhost and SetSpeed each restore their own
// part.
void Player::OnPowerUpEnd(PowerUpType /*type*/) {}

void Player::SetSpeed(float speed) {
  movementSpeed = speed;
  PlayerSkin* s = skin.Get();
  if (!s) return;
  // Strictly above the default, so restoring the default speed or going slower hides the effect.
  if (speed > DEFAULT_MOVEMENT_SPEED) {
    s->ShowHighSpeedEffect();
  } else {
    s->HideHighSpeedEffect();
  }
}

void Player::EnableShield() { hittable = false; }

void Player::DisableShield() {
  // Set even without a skin, since the flag alone decides whether the next hit counts.
  hittable = true;
  if (PlayerSkin* s = skin.Get()) s->HideShield(false);
}

void Player::OnBecameGhost() {
  if (PlayerSkin* s = skin.Get()) s->ShowGhost(powerUpController->GetCurrentPowerUpEffectByPowerUpType(PowerUpType::GHOST));
}

void Player::OnTurnBackFromGhost() {
  if (PlayerSkin* s = skin.Get()) s->HideGhost();
}

}  // namespace tarvik
