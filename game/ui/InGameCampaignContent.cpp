/*
 * Builds the mission panel and keeps its figures current. Build has to run first; Show then takes
 * the selected mission, registers for its completion and writes the first texts. From there the
 * run time arrives through the base class, while Update polls the objective index and rewrites the
 * label when the number differs from shownProgress. Completion arrives as a call from the mission,
 * and Hide or OnDestroy ends that registration.
 */
#include "ui/InGameCampaignContent.h"

#include <string>

#include "core/Timer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/NumberFormat.h"
#include "modes/CampaignGameMode.h"
#include "modes/campaign/Mission.h"
#include "modes/campaign/TimedMission.h"
#include "persistence/LocalizationManager.h"
#include "ui/MissionCompletedMessage.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

InGameCampaignContent::~InGameCampaignContent() = default;

void InGameCampaignContent::Build() {
  // The timer label doubles as the mark that the panel exists, so a second call adds no second set
  // of nodes.
  if (timerText) return;
  engine::Transform* t = transform();
  // One dark panel: the run time, the three-star time beside its star, the objectives reached.
  RectTransform* panel = ui::Node(t, "MissionPanel", {0.5f, 1}, {0, -150}, {440, 250});
  // Takes no pointer hits, so the panel does not catch presses meant for controls beneath it.
  ui::AddImage(panel, "ui/panel/dark", {1, 1, 1, 0.8f})->SetRaycastTarget(false);
  engine::Transform* p = panel->transform();
  timerText = ui::AddLabel(ui::Node(p, "TimerText", {0.5f, 1}, {0, -60}, {400, 100}), 84, ui::WHITE, true);
  RectTransform* star = ui::Node(p, "Star", {0.5f, 1}, {-80, -145}, {56, 56});
  ui::AddImage(star, "icon/star")->SetRaycastTarget(false);
  limitText = ui::AddLabel(ui::Node(p, "ThreeStars", {0.5f, 1}, {30, -145}, {200, 64}), 48, ui::GOLD, true);
  objectivesText = ui::AddLabel(ui::Node(p, "Objectives", {0.5f, 1}, {0, -210}, {410, 60}), 44, ui::WHITE, true);
  missionCompleteMessage = MissionCompletedMessage::Create(t);
}

void InGameCampaignContent::Show(GameMode* gameMode) {
  gameObject()->SetActive(true);
  InGameGameModeContent::Show(gameMode);
  if (MissionCompletedMessage* m = missionCompleteMessage.Get()) m->Hide();
  // Must run before currentMission is replaced, since the handle is the sole link to the mission
  // that still lists this panel as an observer.
  StopObservingMission();
  if (!gameMode) {
    engine::Log::Error(
        "[InGameCampaignContent]: {Show} Para utilizar o InGameCampaignContent, o modo de jogo selecionado deve ser o modo "
        "Campaign.");
    return;
  }
  // The mission comes from the static selection; gameMode serves just the timer and the null test
  // above.
  Mission* mission = CampaignGameMode::GetSelectedMission();
  currentMission = mission;
  shownProgress = -1;
  if (!mission) return;
  mission->AddMissionCompleteObserver(this);
  if (timerText) timerText->SetText(Timer::Format(0.0f));
  const auto* timed = dynamic_cast<const TimedMission*>(mission);
  // An untimed mission writes an empty text, which clears the limit left by an earlier timed one.
  if (limitText) limitText->SetText(timed ? Timer::Format(timed->timeLimit) : std::string());
  Update();
}

void InGameCampaignContent::Update() {
  Mission* mission = currentMission.Get();
  if (!mission || !objectivesText) return;
  // The objectives reached: the current one's index while flying, all of them once won.
  const int total = static_cast<int>(mission->objectives.size());
  MissionCompletedMessage* message = missionCompleteMessage.Get();
  // With three objectives and index 1 the label shows 1 / 3. Once the completion message is up it
  // shows 3 / 3, whatever the index says.
  const int reached = message && message->IsShown() ? total : mission->GetCurrentObjectiveIndex();
  if (reached == shownProgress) return;
  shownProgress = reached;
  objectivesText->SetText(LocalizationManager::GetText(
      "ingame.objectives", engine::NumberFormat::Isolate(engine::NumberFormat::Integer(reached) + " / " +
                                                         engine::NumberFormat::Integer(total))));
}

void InGameCampaignContent::PlaceForLanguage() {
  ui::MirrorForLanguage(transform(), {"MissionPanel/Star", "MissionPanel/ThreeStars"});
  if (MissionCompletedMessage* m = missionCompleteMessage.Get()) m->Relabel();
  RelabelTimer();
  if (const auto* timed = dynamic_cast<const TimedMission*>(currentMission.Get()); timed && limitText) {
    limitText->SetText(Timer::Format(timed->timeLimit));
  }
  // The count itself has not changed, so without this reset Update would return early and leave
  // the label in the old language.
  shownProgress = -1;
  Update();
}

void InGameCampaignContent::Hide() {
  StopObservingTimer();
  StopObservingMission();
  if (MissionCompletedMessage* m = missionCompleteMessage.Get()) m->Hide();
}

void InGameCampaignContent::OnDestroy() { StopObservingMission(); }

void InGameCampaignContent::OnMissionComplete() {
  // The message has to be shown before Update runs, because Update reads IsShown to choose the
  // full count.
  if (MissionCompletedMessage* m = missionCompleteMessage.Get()) m->ShowSuccess();
  shownProgress = -1;
  Update();
}

// The handle is kept, so Hide followed by OnDestroy asks a living mission to remove the same
// observer twice.
void InGameCampaignContent::StopObservingMission() {
  if (Mission* m = currentMission.Get()) m->RemoveMissionCompleteObserver(this);
}

}  // namespace tarvik
