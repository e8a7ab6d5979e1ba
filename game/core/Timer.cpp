#include "core/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/UpdateManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/Time.h"

namespace tarvik {

Timer::~Timer() {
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

namespace {
struct ClockParts {
  int minutes, rest;
};
ClockParts PartsOf(float seconds) {
  return {static_cast<int>(seconds / 60.0f), static_cast<int>(std::fmod(seconds, 60.0f))};
}
std::string FormatParts(ClockParts p) {
  // In the player's digits, the seconds always two of them.
  return engine::NumberFormat::Integer(p.minutes) + ":" + (p.rest < 10 ? engine::NumberFormat::Integer(0) : std::string()) +
         engine::NumberFormat::Integer(p.rest);
}
}  // namespace

std::string Timer::Format(float seconds) { return FormatParts(PartsOf(seconds)); }

void Timer::NotifyTimerObservers() {
  if (timerObservers.empty()) return;
  // The text stays the same for a whole second: it is written again when the second or the
  // language's digits change, not on every frame.
  const ClockParts parts = PartsOf(time);
  if (!textValid || textMinutes != parts.minutes || textRest != parts.rest || textLocale != engine::NumberFormat::GetLocale()) {
    text = FormatParts(parts);
    textMinutes = parts.minutes;
    textRest = parts.rest;
    textLocale = engine::NumberFormat::GetLocale();
    textValid = true;
  }
  const std::string sent = text;  // short: no allocation
  for (size_t i = 0; i < timerObservers.size(); ++i) timerObservers[i]->OnTimerChange(sent);
}

}  // namespace tarvik
