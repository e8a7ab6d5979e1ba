/*
 * Collects the tutorial steps under its scene object and takes them through a run. Init stops and
 * re-arms them, Play adds one to currentSteps, OnUpdate advances those that play and records how
 * they ended, and Stop ends the run. Step keys tie results and previews to steps, so they should
 * be unique; a duplicate is only logged.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tutorial/TutorialStep.h"

namespace tarvik {

TutorialManager* TutorialManager::instance = nullptr;

TutorialManager::~TutorialManager() {
  // Cleared only while it still points here, so destroying an old manager does not unset a newer
  // one.
  if (instance == this) instance = nullptr;
}

void TutorialManager::Awake() {
  instance = this;
  tutorialSteps.clear();
  gameObject()->GetComponentsInChildren<TutorialStep>(tutorialSteps, true);
}

void TutorialManager::OnDestroy() {
  if (registered) {
    if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
    registered = false;
  }
  if (instance == this) instance = nullptr;
}

void TutorialManager::Init() {
  instance = this;
  for (TutorialStep* step : tutorialSteps) step->StopForRunEnd();
  currentSteps.clear();
  completedInRun.clear();
  failedInRun.clear();
  // Init runs for every run, so the check keeps the manager from being added twice and updated
  // twice a frame.
  if (UpdateManager* um = UpdateManager::GetInstance(); um && !um->ContainsUpdatable(this)) {
    um->AddUpdatable(this);
    registered = true;
  }
  for (size_t i = 0; i < tutorialSteps.size(); ++i) {
    for (size_t j = i + 1; j < tutorialSteps.size(); ++j) {
      // Each pair is compared once, so three steps sharing a key give three warnings.
      const std::string key = tutorialSteps[i]->GetUniqueKey();
      if (key == tutorialSteps[j]->GetUniqueKey()) {
        engine::Log::Warning("[TutorialManager]: {Init} Chave \"" + key +
                             "\" já está sendo utilizada por outro passo do tutorial.");
      }
    }
  }
  // Arming comes last, so a step that starts playing from its Init is not wiped from currentSteps
  // by the clearing above.
  for (TutorialStep* step : tutorialSteps) step->Init();
}

void TutorialManager::Play(TutorialStep* step) {
  if (!step) return;
  currentSteps.push_back(step);
  step->Play();
}

void TutorialManager::OnUpdate() {
  // From the last to the first; a step started by a completion during the walk is appended and
  // first updated in the next frame.
  for (size_t i = currentSteps.size(); i-- > 0;) {
    // An update may shrink the list: if the last of three steps empties it, indices 1 and 0 are
    // skipped here.
    if (i >= currentSteps.size()) continue;
    TutorialStep* step = currentSteps[i];
    if (!step->IsPlaying()) continue;
    step->OnUpdate();
    if (step->IsPlaying()) continue;
    if (step->IsDone()) {
      completedInRun.push_back(step->GetUniqueKey());
      // Looked up again instead of erased at i, because the update may have moved the step within
      // the list.
      auto it = std::find(currentSteps.begin(), currentSteps.end(), step);
      if (it != currentSteps.end()) currentSteps.erase(it);
    } else if (step->IsFailed()) {
      // A failed step is recorded but stays in the list, where the IsPlaying test passes over it
      // until Init or Stop clears the list.
      failedInRun.push_back(step->GetUniqueKey());
    }
  }
}

void TutorialManager::Stop() {
  for (TutorialStep* step : tutorialSteps) step->StopForRunEnd();
  currentSteps.clear();
  // Init leaves the preview alone, so one requested before a run lasts through that run and ends
  // here.
  previewPassed.clear();
  previewKey.clear();
  previewHold = false;
}

TutorialStep* TutorialManager::FindStep(const std::string& uniqueKey) const {
  for (TutorialStep* step : tutorialSteps) {
    if (step->GetUniqueKey() == uniqueKey) return step;
  }
  return nullptr;
}

bool TutorialManager::IsComplete() const {
  // An empty step list counts as complete.
  return std::all_of(tutorialSteps.begin(), tutorialSteps.end(), [](TutorialStep* s) { return s->IsDone(); });
}

bool TutorialManager::Preview(const std::string& uniqueKey, bool holdControl) {
  // Checked before anything changes, so an unknown key leaves an earlier preview as it was.
  if (!FindStep(uniqueKey)) return false;
  previewPassed.clear();
  for (TutorialStep* step : tutorialSteps) {
    // With steps A, B and C in the list, previewing C stores A and B as passed, and previewing A
    // stores none.
    if (step->GetUniqueKey() == uniqueKey) break;
    previewPassed.push_back(step->GetUniqueKey());
  }
  previewKey = uniqueKey;
  previewHold = holdControl;
  return true;
}

bool TutorialManager::IsPassedForPreview(const std::string& uniqueKey) const {
  return std::find(previewPassed.begin(), previewPassed.end(), uniqueKey) != previewPassed.end();
}

}  // namespace tarvik
