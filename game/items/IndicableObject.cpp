/*
 * Drives one edge pointer per object from the camera's off-screen test. Start puts the object on
 * the update manager's list, and OnUpdate then chooses between showing and hiding the pointer. The
 * pointer is made on first need and afterwards only switched on and off, until Hide or OnDestroy
 * removes it. It is held through a handle, so one that is gone reads as null and a new one is made
 * the next time it is needed.
 */
#include "items/IndicableObject.h"

#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/CameraController.h"
#include "items/Indicator.h"
#include "items/IndicatorManager.h"

namespace tarvik {

IndicableObject::~IndicableObject() = default;

void IndicableObject::Start() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->AddUpdatable(this);
  indicableRegistered = true;
}

void IndicableObject::OnDestroy() {
  UnregisterIndicable();
  RemoveIndicator();
}

// The flag makes a second call harmless: a derived kind may unregister early, and OnDestroy still
// calls this again.
void IndicableObject::UnregisterIndicable() {
  if (!indicableRegistered) return;
  indicableRegistered = false;
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
}

void IndicableObject::Show() { gameObject()->SetActive(true); }

// The pointer has to go here, because OnUpdate returns early for an inactive object and would
// leave it on screen.
void IndicableObject::Hide() {
  gameObject()->SetActive(false);
  RemoveIndicator();
}

bool IndicableObject::IsVisible() const { return gameObject()->activeSelf(); }

void IndicableObject::OnUpdate() {
  // Hide does not unregister, so a hidden object can still be updated and must not bring its
  // pointer back.
  if (!IsVisible()) return;
  CameraController* camera = CameraController::GetInstance();
  if (!camera) {
    engine::Log::Warning(
        "[IndicableObject]: {OnUpdate} Referência para o controlador da câmera (CameraController) não deve ser nula.");
    return;
  }
  if (camera->IsOffScreen(transform())) {
    ShowIndicator();
  } else {
    HideIndicator();
  }
}

// Kind and colour are read only at creation, so a later change of either reaches the screen only
// with a new pointer. The target must be set before the direct LateUpdate call, which does nothing
// without one.
void IndicableObject::ShowIndicator() {
  Indicator* shown = indicator.Get();
  if (!shown) {
    IndicatorManager* manager = IndicatorManager::GetInstance();
    shown = manager ? manager->CreateIndicatorByType(GetIndicatorType()) : nullptr;
    if (!shown) return;
    shown->SetColor(GetIndicatorColor());
    shown->SetTarget(transform());
    indicator = shown;
    // Placed and turned at once, so a fresh pointer never shows a frame at the container's origin.
    shown->LateUpdate();
  }
  if (!shown->IsVisible()) shown->Show();
}

void IndicableObject::HideIndicator() {
  if (Indicator* shown = indicator.Get()) shown->Hide();
}

void IndicableObject::RemoveIndicator() {
  if (Indicator* shown = indicator.Get()) shown->Destroy();
  indicator.Reset();
}

}  // namespace tarvik
