/*
 * Runs one tutorial step from waiting, through playing, to complete or failed. Init hides the
 * widgets and registers for the start event; HandleEvent then leads to Play, through the manager
 * when there is one, and OnUpdate asks the subclass's conditions whether the step has ended.
 * Completion is stored under the step's unique key and announced with an event, while a failure
 * stores nothing here. The listening list mirrors the registrations made through Listen, which is
 * what lets StopListeningToAll undo them.
 */
#include "tutorial/TutorialStep.h"

#include <algorithm>

#include "UIManagement/UIManager.h"
#include "items/ItemManager.h"
#include "missiles/MissileManager.h"
#include "persistence/PrefsManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/InGame.h"
#include "ui/ScreenNames.h"
#include "engine/Time.h"

namespace tarvik {

void TutorialStep::Init() {
  playing = false;
  OnInit();
  HideWidgets();
  Listen(GetPlayEventName());
}

void TutorialStep::HandleEvent(const std::string& eventName, IEventDispatcher* /*dispatcher*/) {
  if (eventName == GetPlayEventName()) HandlePlayEvent();
}

void TutorialStep::HandlePlayEvent() {
  // Unregistered before playing, so a repeat of the start event cannot restart a step under way;
  // Init registers for it again.
  StopListening(GetPlayEventName());
  if (TutorialManager* manager = TutorialManager::GetInstance()) {
    manager->Play(this);
  } else {
    Play();
  }
}

void TutorialStep::Play() {
  if (IsDone()) {
    DispatchCompleteEvent();
    return;
  }
  playing = true;
  if (showWidgetsOnPlay) ShowWidgets();
  OnPlay();
}

void TutorialStep::OnUpdate() {
  // A step on show for a picture stays as it is.
  if (const TutorialManager* manager = TutorialManager::GetInstance(); manager && manager->IsPreviewing(GetUniqueKey())) {
    return;
  }
  // Failure is tested first: if both conditions hold in one frame, the step fails and is not
  // stored as done.
  if (IsFailed()) {
    Stop();
    OnFail();
  } else if (IsComplete()) {
    Stop();
    OnStepComplete();
  }
}

void TutorialStep::OnStepComplete() {
  // Stored before the event goes out, so a listener that asks IsDone in response already gets
  // true.
  PrefsManager::SetTutorialStepDone(GetUniqueKey());
  HideWidgets();
  OnComplete();
  DispatchCompleteEvent();
}

bool TutorialStep::IsDone() const {
  const std::string key = GetUniqueKey();
  const TutorialManager* manager = TutorialManager::GetInstance();
  // The previewed step counts as not done even when it is stored, otherwise Play would pass it
  // over.
  if (manager && manager->IsPreviewing(key)) return false;
  if (manager && manager->IsPassedForPreview(key)) return true;
  return PrefsManager::IsTutorialStepDone(key);
}

void TutorialStep::ShowWidgets() {
  for (TutorialWidget* w : widgets) {
    if (w) w->Show();
  }
}

void TutorialStep::HideWidgets() {
  for (TutorialWidget* w : widgets) {
    if (w) w->Hide();
  }
}

void TutorialStep::DispatchCompleteEvent() { EventManager::Dispatch(GetOnCompleteEventToDispatch(), this); }

void TutorialStep::StopForRunEnd() {
  StopListeningToAll();
  Stop();
  OnStop();
  // Every widget, whatever state the step was in; then the step's clocks and flags start over.
  for (TutorialWidget* w : widgets) {
    if (w) w->Hide();
  }
  OnInit();
}

void TutorialStep::OnDestroy() { StopListeningToAll(); }

void TutorialStep::Listen(const char* eventName) {
  // One registration per name, so a single removal is enough.
  if (!eventName || IsListeningTo(eventName)) return;
  EventManager::AddEventListener(eventName, this);
  listening.emplace_back(eventName);
}

void TutorialStep::StopListening(const char* eventName) {
  if (!eventName) return;
  auto it = std::find(listening.begin(), listening.end(), eventName);
  if (it == listening.end()) return;
  listening.erase(it);
  EventManager::RemoveEventListener(eventName, this);
}

void TutorialStep::StopListeningToAll() {
  std::vector<std::string> names;
  // The list is emptied first and the loop walks a local copy, so it does not depend on the member
  // staying unchanged.
  names.swap(listening);
  for (const std::string& name : names) EventManager::RemoveEventListener(name, this);
}

bool TutorialStep::IsListeningTo(const std::string& eventName) const {
  return std::find(listening.begin(), listening.end(), eventName) != listening.end();
}

InGame* TutorialStep::GetInGame() {
  return dynamic_cast<InGame*>(Com::Quenlow::UI::UIManager::GetScreenByName(ScreenNames::IN_GAME));
}

MissileManager* TutorialStep::GetMissileManager() { return MissileManager::GetInstance(); }

ItemManager* TutorialStep::GetItemManager() { return ItemManager::GetInstance(); }

bool TutorialStep::CountInstructionDelay(float& elapsed, float delay) const {
  if (!playing) return false;
  if (const TutorialManager* manager = TutorialManager::GetInstance(); manager && manager->HoldsInstructions()) return false;
  elapsed += engine::Time::deltaTime();
  if (elapsed < delay) return false;
  // The excess is dropped: with a delay of 1.0, a count of 0.9 and a frame of 0.2 give 1.1, and
  // the next count starts at 0, not 0.1.
  elapsed = 0.0f;
  return true;
}

}  // namespace tarvik
