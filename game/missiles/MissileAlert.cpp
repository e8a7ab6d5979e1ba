/*
 * Runs an alert from creation to removal, together with the manager that makes it. CreateAlert
 * copies the template and calls Init; the caller then registers its observers and calls Show,
 * which starts a tween. The tween's value flips the image, and its completion tells the observers
 * and destroys the alert. Meanwhile LateUpdate keeps the alert at the view's border, and pausing
 * the game pauses the tween.
 */
#include "missiles/MissileAlert.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "missiles/IMissileAlertObserver.h"
#include "missiles/MissileAlertManager.h"
#include "missiles/MissileLinks.h"
#include "missiles/SpawnPoint.h"

namespace tarvik {
namespace {
MissileAlertManager* g_alertManager = nullptr;
}

MissileAlert::~MissileAlert() = default;

void MissileAlert::Init(MissileType type, SpawnPoint* point, engine::Transform* parent) {
  animationPreviousValue = 0;
  missileType = type;
  spawnPoint = point;
  // Observers must therefore register after Init, or they are dropped here.
  observers.clear();
  transform()->SetParent(parent, true);
  if (GameManager* gm = GameManager::GetInstance()) {
    gm->AddGameStateObserver(this);
    registeredWithGame = true;
  }
  // Places the alert at once instead of waiting for the next late update.
  LateUpdate();
}

void MissileAlert::Show(MissileAlertDuration d) {
  duration = GetMissileAlertSeconds(d);
  animating = true;
  // InQuad makes the value 15 times the squared share of time. Over 2 seconds the first flip comes
  // after about 0.52 seconds, while the last step, from 14 to 15, takes only about 0.07.
  tween = engine::Tween::Value(gameObject(), 0.0f, BLINK_END_VALUE, duration)
              .SetEase(engine::Ease::InQuad)
              .SetOnUpdate([this](float v) { OnAnimationUpdate(v); })
              .SetOnComplete([this] { OnAnimationComplete(); })
              .id();
  // A negative id means there is no tween to report completion, so the alert finishes now and its
  // observers are still told.
  if (tween < 0) OnAnimationComplete();
}

void MissileAlert::OnAnimationUpdate(float value) {
  int whole = static_cast<int>(value);
  // Flips once per change of the whole part: 3.2 to 3.9 does nothing, and a long frame from 3.9 to
  // 6.1 flips once, not three times.
  if (whole != animationPreviousValue) {
    animationPreviousValue = whole;
    SetImageVisible(!imageVisible);
  }
}

void MissileAlert::OnAnimationComplete() {
  animating = false;
  tween = -1;
  // By index, re-reading the length: the wave stops observing the alert while being told.
  for (size_t i = 0; i < observers.size(); ++i) observers[i]->OnMissileAlertFinished(this, missileType, spawnPoint);
  Destroy();
}

void MissileAlert::SetImageVisible(bool visible) {
  imageVisible = visible;
  if (image) image->SetEnabled(visible);
}

void MissileAlert::LateUpdate() {
  if (!spawnPoint || destroyed) return;
  // The point is first clamped to the view, then moved half the image's size towards the camera so
  // the whole image fits. With the camera at x 0, a right edge at 8.4375 and width 1, a spawn
  // point at x 20 puts the centre at 7.9375. On an axis where point and camera agree there is no
  // shift.
  engine::Vector2 q = MissileLinks::WorldPositionInsideViewportBounds(spawnPoint->GetPosition());
  engine::Vector2 c = MissileLinks::CameraPosition();
  float w = imageSize.x, h = imageSize.y;
  if (c.x > q.x) {
    q.x += w / 2.0f;
  } else if (c.x < q.x) {
    q.x -= w / 2.0f;
  }
  if (c.y > q.y) {
    q.y += h / 2.0f;
  } else if (c.y < q.y) {
    q.y -= h / 2.0f;
  }
  transform()->SetPosition(q);
}

void MissileAlert::RegisterObserver(IMissileAlertObserver* o) {
  if (o && std::find(observers.begin(), observers.end(), o) == observers.end()) observers.push_back(o);
}

void MissileAlert::RemoveObserver(IMissileAlertObserver* o) {
  auto it = std::find(observers.begin(), observers.end(), o);
  if (it != observers.end()) observers.erase(it);
}

void MissileAlert::OnPause() {
  if (tween >= 0) engine::Tween::Pause(tween);
}

void MissileAlert::OnUnpause() {
  if (tween >= 0) engine::Tween::Resume(tween);
}

void MissileAlert::Destroy() {
  if (destroyed) return;
  // Set first, so that a repeated call does nothing and LateUpdate stops moving the alert.
  destroyed = true;
  animating = false;
  // The tween's callbacks capture this alert, so they must not outlive it.
  engine::Tween::Cancel(gameObject());
  tween = -1;
  observers.clear();
  if (registeredWithGame) {
    if (GameManager* gm = GameManager::GetInstance()) gm->RemoveGameStateObserver(this);
    registeredWithGame = false;
  }
  engine::Destroy(gameObject());
}

void MissileAlert::OnDestroy() {
  // Covers removal by the engine without a call to Destroy; the flag keeps the alert from being
  // unregistered twice.
  if (registeredWithGame) {
    if (GameManager* gm = GameManager::GetInstance()) gm->RemoveGameStateObserver(this);
    registeredWithGame = false;
  }
}

MissileAlertManager::MissileAlertManager() { g_alertManager = this; }

MissileAlertManager::~MissileAlertManager() {
  // An older manager that dies late must not clear the pointer of a newer one.
  if (g_alertManager == this) g_alertManager = nullptr;
}

MissileAlertManager* MissileAlertManager::GetInstance() { return g_alertManager; }

MissileAlert* MissileAlertManager::CreateAlert(MissileType type, SpawnPoint* spawnPoint) {
  MissileAlert* alert = missileAlertTemplate.Instantiate(alertsContainer);
  if (alert) alert->Init(type, spawnPoint, alertsContainer);
  return alert;
}

}  // namespace tarvik
