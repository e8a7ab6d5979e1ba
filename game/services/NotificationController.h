#pragma once
// The three reminders kept on the device while the game is in the background: scheduled when the
// app leaves, all removed when it comes back or starts.
#include "services/ILocalNotificationHandler.h"
#include "services/NotificationTemplate.h"

namespace tarvik {

class NotificationController {
 public:
  static const NotificationTemplate RetentionNotification;  // id 1, 3 hours
  static const NotificationTemplate DayAfterNotification;   // id 2, 1 day
  static const NotificationTemplate WeekAfterNotification;  // id 3, 7 days

  // Initialises the scene's notification manager unless it already is (then the callback is not
  // called).
  static void Init(ILocalNotificationHandler::InitCallback onInitComplete);
  static void ScheduleRetentionNotification();
  static void ScheduleDayAfterNotification();
  static void ScheduleWeekAfterNotification();
  // Every scheduled and every displayed notification of the game.
  static void RemoveAllNotifications();

 private:
  static void Schedule(const NotificationTemplate& notification);
};

}  // namespace tarvik
