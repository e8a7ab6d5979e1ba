#pragma once
// One reminder: its id, its localised texts and how long after leaving the game it fires.
#include <chrono>
#include <cstdint>
#include <string>

#include "services/NotificationType.h"

namespace tarvik {

class NotificationTemplate {
 public:
  using TimeSpan = std::chrono::seconds;

  NotificationTemplate(NotificationType notificationType, TimeSpan scheduleDelay)
      : notificationType(notificationType), scheduleDelay(scheduleDelay) {}

  int GetId() const { return NotificationTypeExtension::GetId(notificationType); }
  // "notification.<type in lower case>-title" / "-body", in the language active now.
  std::string GetTitle() const;
  std::string GetBody() const;
  TimeSpan GetScheduleDelay() const { return scheduleDelay; }
  // The device's local time now plus the delay, in ticks.
  int64_t GetScheduleDateFromNow() const;
  NotificationType GetNotificationType() const { return notificationType; }

 private:
  std::string Key(const char* attribute) const;
  NotificationType notificationType;
  TimeSpan scheduleDelay;
};

}  // namespace tarvik
