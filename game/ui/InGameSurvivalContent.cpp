/*
 * Shows score, run time and rival card during a survival run. Show subscribes to the timer and the
 * score, after which each score change updates the label, feeds the card and pulses the icon. The
 * two subscriptions end separately: Hide lets go of the timer, while Clear drops the score
 * observers and resets the display. A panel that was hidden but not cleared therefore still
 * receives scores.
 */
#include "ui/InGameSurvivalContent.h"

#include <string>

#include "engine/text/NumberFormat.h"
#include "core/Timer.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "missiles/ScoreManager.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

InGameSurvivalContent::~InGameSurvivalContent() { RemoveScoreObservers(); }

void InGameSurvivalContent::Build() {
  // The score label marks the panel as built, so calling again adds nothing.
  if (tokenScoreText) return;
  engine::Transform* t = transform();
  RectTransform* box = ui::Node(t, "ScoreBox", {0.5f, 1}, {0, -90}, {420, 130});
  ui::AddImage(box, "ui/panel/dark", {1, 1, 1, 0.8f})->SetRaycastTarget(false);
  RectTransform* icon = ui::Node(box->transform(), "TokenScoreIcon", {0, 0.5f}, {70, 0}, {100, 100});
  ui::AddImage(icon, "icon/star")->SetRaycastTarget(false);
  tokenScoreIcon = icon;
  RectTransform* score = ui::Node(box->transform(), "TokenScoreText", {0.5f, 0.5f}, {50, 0}, {280, 110});
  tokenScoreText = ui::AddLabel(score, 88, ui::WHITE, true);
  RectTransform* time = ui::Node(t, "TimerText", {0.5f, 1}, {0, -200}, {300, 70});
  timerText = ui::AddLabel(time, 52, ui::WHITE, true);
  timerText->SetShadow(true, {0.12f, 0.17f, 0.27f, 0.7f}, {0, -3});
  // Read on any sky, white clouds too.
  timerText->SetOutline(true, ui::INK, 4);
  RectTransform* rival = ui::Node(t, "LeaderboardWidgetManager", {0.5f, 1}, {0, -320}, {600, 140});
  leaderboardWidgetManager = rival->gameObject()->AddComponent<LeaderboardWidgetManager>();
}

// Writes zeros without subscribing to anything; live values start with Show.
void InGameSurvivalContent::Init() {
  if (tokenScoreText) tokenScoreText->SetText(engine::NumberFormat::Integer(0));
  if (timerText) timerText->SetText(Timer::Format(0.0f));
}

void InGameSurvivalContent::Relabel() {
  // Takes the score from ScoreManager, since the label holds text already formatted for the
  // previous language.
  if (tokenScoreText) tokenScoreText->SetText(engine::NumberFormat::Integer(ScoreManager::GetScore()));
  RelabelTimer();
}

void InGameSurvivalContent::Show(GameMode* gameMode) {
  gameObject()->SetActive(true);
  InGameGameModeContent::Show(gameMode);
  ScoreManager::AddScoreObserver(this);
  ScoreManager::AddTokenScoreObserver(this);
  ScoreManager::AddMissileScoreObserver(this);
  if (LeaderboardWidgetManager* rivals = leaderboardWidgetManager.Get()) {
    // The callback may run after this panel is gone. It holds a handle instead of this, so it then
    // finds null and does nothing.
    engine::Handle<InGameSurvivalContent> self(this);
    // Once the lists are in, the card starts from the run's score so far; without them the run
    // goes on without a card.
    rivals->Init(
        [self] {
          InGameSurvivalContent* panel = self.Get();
          if (panel && panel->leaderboardWidgetManager) panel->leaderboardWidgetManager->OnScoreChange(ScoreManager::GetScore());
        },
        nullptr);
  }
}

void InGameSurvivalContent::OnScoreChange(int score) {
  if (tokenScoreText) tokenScoreText->SetText(engine::NumberFormat::Integer(score));
  if (LeaderboardWidgetManager* rivals = leaderboardWidgetManager.Get()) {
    // A score that comes before the card is ready is not lost, because the Init callback in Show
    // passes on the total reached by then.
    if (rivals->IsInitialized()) rivals->OnScoreChange(score);
  }
  // A reset to 0 updates the label and the card but does not pulse the icon; a score of 1 or more
  // does.
  if (score <= 0) return;
  RectTransform* icon = tokenScoreIcon.Get();
  if (!icon) return;
  // Points can arrive faster than a pulse lasts. Cancelling the old tween and restoring scale 1
  // makes each pulse start from normal size rather than from a half-grown icon.
  engine::Tween::Cancel(pulseTween);
  icon->transform()->SetLocalScale(1.0f);
  ++pulses;
  // Grows the icon from 1 to 1.3, and the ping-pong brings it back so that it does not stay
  // enlarged.
  pulseTween = engine::Tween::Scale(icon->gameObject(), 1.3f, 0.15f)
                   .SetFrom(engine::Vector2{1, 1})
                   .SetEase(engine::Ease::InQuad)
                   .SetLoopPingPong(1)
                   .id();
}

// Always let the timer go: the panel must not outlive its subject as an observer.
void InGameSurvivalContent::Hide() { StopObservingTimer(); }

void InGameSurvivalContent::Clear() {
  if (tokenScoreText) tokenScoreText->SetText(engine::NumberFormat::Integer(0));
  if (LeaderboardWidgetManager* rivals = leaderboardWidgetManager.Get()) rivals->Clear();
  // From here score changes no longer reach the panel until Show subscribes again.
  RemoveScoreObservers();
}

// Runs from both Clear and the destructor, so ScoreManager has to accept the removal of an
// observer that has already left.
void InGameSurvivalContent::RemoveScoreObservers() {
  ScoreManager::RemoveScoreObserver(this);
  ScoreManager::RemoveTokenScoreObserver(this);
  ScoreManager::RemoveMissileScoreObserver(this);
}

}  // namespace tarvik
