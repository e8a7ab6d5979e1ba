/*
 * Owns the running effects and advances them from the update manager between Init and Destroy. An
 * ended effect moves from powerUpEffects to ended, which is emptied at once outside a pass and at
 * the end of the pass otherwise, so an effect can end itself from its own OnUpdate.
 */
#include "items/PowerUpController.h"

#include <algorithm>

#include "core/UpdateManager.h"
#include "engine/Log.h"
#include "flight/IPowerUpable.h"

namespace tarvik {

PowerUpController::~PowerUpController() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
}

void PowerUpController::Init() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->AddUpdatable(this);
}

void PowerUpController::Destroy() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
  StopAll();
}

std::vector<std::unique_ptr<PowerupEffect>>::iterator PowerUpController::Find(PowerUpType type) {
  return std::find_if(powerUpEffects.begin(), powerUpEffects.end(),
                      [type](const auto& e) { return e->GetPowerUpType() == type; });
}

void PowerUpController::Drop(std::vector<std::unique_ptr<PowerupEffect>>::iterator it) {
  ended.push_back(std::move(*it));
  powerUpEffects.erase(it);
  if (walking == 0) ended.clear();
}

// Takes ownership of the effect. Replacing one of the same kind sends the target no end notice,
// only another start.
void PowerUpController::ApplyPowerUp(std::unique_ptr<PowerupEffect> effect) {
  if (!effect) return;
  const PowerUpType type = effect->GetPowerUpType();
  if (auto running = Find(type); running != powerUpEffects.end()) {
    (*running)->Stop();
    Drop(running);
  }
  PowerupEffect* applied = effect.get();
  // The effect joins the list before Apply, so lookups by kind already find it then.
  powerUpEffects.push_back(std::move(effect));
  applied->SetTarget(target);
  applied->Apply();
  if (target) target->OnPowerUpStart(type);
}

void PowerUpController::OnPowerUpEnd(PowerUpType type) {
  if (powerUpEffects.empty()) {
    engine::Log::Warning("[PowerUpController]: {OnPowerUpEnd} Não foi possível remover power-up. Nenhum power-up está ativo.");
    return;
  }
  auto running = Find(type);
  if (running == powerUpEffects.end()) return;
  (*running)->Stop();
  if (target) target->OnPowerUpEnd(type);
  // The target's reaction may have changed the list: find the effect again.
  running = Find(type);
  if (running != powerUpEffects.end()) Drop(running);
}

PowerupEffect* PowerUpController::GetCurrentPowerUpEffectByPowerUpType(PowerUpType type) const {
  for (const auto& e : powerUpEffects) {
    if (e->GetPowerUpType() == type) return e.get();
  }
  return nullptr;
}

void PowerUpController::StopAll() {
  // An index stays usable if a Stop call changes the list, where an iterator might not.
  for (size_t i = 0; i < powerUpEffects.size(); ++i) powerUpEffects[i]->Stop();
  for (auto& e : powerUpEffects) ended.push_back(std::move(e));
  powerUpEffects.clear();
  if (walking == 0) ended.clear();
}

void PowerUpController::OnUpdate() {
  if (powerUpEffects.empty()) return;
  // Every effect running at the start of the pass is advanced once, even when an earlier one ends.
  pass.clear();
  // The snapshot leaves out effects added during the pass; they first advance on the next update.
  for (const auto& e : powerUpEffects) pass.push_back(e.get());
  ++walking;
  for (PowerupEffect* e : pass) {
    // If A ends B, B is no longer in the list and is skipped. Its address cannot be reused
    // meanwhile, because ended still holds it.
    bool running = std::any_of(powerUpEffects.begin(), powerUpEffects.end(), [e](const auto& p) { return p.get() == e; });
    if (running && e->IsActive()) e->OnUpdate();
  }
  --walking;
  ended.clear();
}

}  // namespace tarvik
