/*
 * Polls the arrow keys on each update and asks the alert manager for an alert at the matching
 * spawn point. Up and down use the longitudinal kind, left and right the latitudinal one.
 */
#include "missiles/DevelopmentAndTest.h"

#include "engine/input/Input.h"
#include "missiles/MissileAlertManager.h"

namespace tarvik {

void DevelopmentAndTest::Update() {
  MissileAlertManager* alerts = MissileAlertManager::GetInstance();
  if (!alerts) return;
  using engine::Input;
  using engine::KeyCode;
  // CreateAlert only places the alert; Show is not called here, so it stays steady and does not
  // end by itself.
  if (Input::GetKeyDown(KeyCode::UpArrow)) alerts->CreateAlert(MissileType::LONGITUDINAL_MOVEMENT, spawnPointUp);
  if (Input::GetKeyDown(KeyCode::DownArrow)) alerts->CreateAlert(MissileType::LONGITUDINAL_MOVEMENT, spawnPointDown);
  if (Input::GetKeyDown(KeyCode::LeftArrow)) alerts->CreateAlert(MissileType::LATITUDINAL_MOVE, spawnPointLeft);
  if (Input::GetKeyDown(KeyCode::RightArrow)) alerts->CreateAlert(MissileType::LATITUDINAL_MOVE, spawnPointRight);
}

}  // namespace tarvik
