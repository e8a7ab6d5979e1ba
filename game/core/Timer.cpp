/*
 * Adds up frame time while registered with the update manager and sends the formatted clock to its
 * observers on each update. Resume and Pause change the registration and the started flag
 * together.
 */
#include "core/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/UpdateManager.h"
#include "engine/Time.h"

namespace tarvik {

Timer::~Timer() {
  // The manager holds a plain pointer to this timer, so it must be removed before the memory goes;
  // the manager itself may already be gone.
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
}

void Timer::Pause() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->RemoveUpdatable(this);
  started = false;
}

void Timer::Resume() {
  if (UpdateManager* um = UpdateManager::GetInstance()) um->AddUpdatable(this);
  started = true;
}

// Leaves the timer stopped at zero: Resume must follow before it counts again, and observers hear
// nothing until the next update.
void Timer::Restart() {
  Pause();
  elapsedTime = 0.0f;
}

void Timer::AddTimerObserver(ITimerObserver* observer) {
  if (!observer || std::find(timerObservers.begin(), timerObservers.end(), observer) != timerObservers.end()) return;
  timerObservers.push_back(observer);
}

void Timer::RemoveTimerObserver(ITimerObserver* observer) {
  auto it = std::find(timerObservers.begin(), timerObservers.end(), observer);
  if (it != timerObservers.end()) timerObservers.erase(it);
}

void Timer::OnUpdate() {
  if (!started) return;
  elapsedTime += engine::Time::deltaTime();
  time = startTime + elapsedTime;
  NotifyTimerObservers();
}

std::string Timer::Format(float seconds) {
  int minutes = static_cast<int>(seconds / 60.0f);
  // Both parts are cut, not rounded: 75.9 seconds gives 1 minute and 15 seconds, shown as "1:15".
  int rest = static_cast<int>(std::fmod(seconds, 60.0f));
  // A clock's digits in every language: the Arabic-Indic zero is a dot, and beside the colon under
  // the HUD's outline "0:06" in those digits reads as a blot.
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
  return text;
}

void Timer::NotifyTimerObservers() {
  if (timerObservers.empty()) return;
  const std::string text = Format(time);
  for (size_t i = 0; i < timerObservers.size(); ++i) timerObservers[i]->OnTimerChange(text);
}

}  // namespace tarvik
