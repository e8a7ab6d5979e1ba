/*
 * Schedules the fixed reminders through the scene's NotificationManager. Init must have succeeded
 * first: until the manager reports itself initialised, scheduling and removal do nothing and
 * report nothing.
 */
#include "services/NotificationController.h"

#include "services/NotificationManager.h"

namespace tarvik {

using namespace std::chrono_literals;

const NotificationTemplate NotificationController::RetentionNotification{NotificationType::Retention, 3h};
const NotificationTemplate NotificationController::DayAfterNotification{NotificationType::DayAfter, 24h};
// 7 * 24h is 168 hours, stored by the template as 604800 seconds.
const NotificationTemplate NotificationController::WeekAfterNotification{NotificationType::WeekAfter, 7 * 24h};

namespace {
// Folds "no manager in the scene" and "not initialised yet" into one null, so callers need a
// single check.
NotificationManager* InitializedManager() {
  NotificationManager* manager = NotificationManager::GetInstance();
  return manager && manager->IsInitialized() ? manager : nullptr;
}
}  // namespace

void NotificationController::Init(ILocalNotificationHandler::InitCallback onInitComplete) {
  NotificationManager* manager = NotificationManager::GetInstance();
  if (!manager || manager->IsInitialized()) return;
  manager->Init(std::move(onInitComplete));
}

void NotificationController::Schedule(const NotificationTemplate& notification) {
  NotificationManager* manager = InitializedManager();
  if (!manager) return;
  // The id is fixed per reminder, so clearing both its pending and its displayed copy first keeps
  // one instance of it, with the delay counted again from now.
  manager->CancelScheduledNotification(notification.GetId());
  manager->RemoveDelivedNotification(notification.GetId());
  manager->ScheduleNotification(notification.GetId(), notification.GetTitle(), notification.GetBody(),
                                notification.GetScheduleDateFromNow());
}

void NotificationController::ScheduleRetentionNotification() { Schedule(RetentionNotification); }
void NotificationController::ScheduleDayAfterNotification() { Schedule(DayAfterNotification); }
void NotificationController::ScheduleWeekAfterNotification() { Schedule(WeekAfterNotification); }

void NotificationController::RemoveAllNotifications() {
  if (NotificationManager* manager = InitializedManager()) manager->RemoveAllNotifications();
}

}  // namespace tarvik
