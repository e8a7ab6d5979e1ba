/*
 * Turns schedule, update, cancel and status calls into calls on NotificationService, all through
 * one channel. Scheduling builds a DeviceNotification, hands it to the service and returns an
 * object holding the id and the same content. Init registers the channel that later sends name by
 * id, so it belongs before the first of them. No list of notifications is kept here, so status is
 * asked of the service each time.
 */
#include "services/AndroidLocalNotificationHandler.h"

namespace tarvik {

using engine::platform::DeviceNotification;
using engine::platform::NotificationService;
using engine::platform::NotificationStatus;

AndroidLocalNotificationHandler::AndroidLocalNotificationHandler(const std::string& channelId, const std::string& channelName,
                                                                 const std::string& channelDescription, std::string largeIconId)
    : defaultChannel{channelId, channelName, channelDescription, IMPORTANCE_DEFAULT}, largeIconId(std::move(largeIconId)) {}

void AndroidLocalNotificationHandler::Init(InitCallback callback) {
  onInitComplete = std::move(callback);
  NotificationService::RegisterNotificationChannel(defaultChannel);
  // An empty listener: a received notification changes nothing in this class.
  NotificationService::OnNotificationReceived([](int, const DeviceNotification&) {});
  (void)NotificationService::GetLastNotificationIntent();
  // Set before the callback, so code inside it already sees IsInitialized() as true.
  initialized = true;
  // An empty callback is allowed and skipped.
  if (onInitComplete) onInitComplete();
}

// The date becomes fireTime unchanged and unchecked, so a time already past reaches the service as
// given.
DeviceNotification AndroidLocalNotificationHandler::Build(const std::string& title, const std::string& text, int64_t date) const {
  DeviceNotification n;
  n.title = title;
  n.text = text;
  n.fireTime = date;
  n.style = engine::platform::NotificationStyle::BigTextStyle;
  n.largeIcon = largeIconId;
  return n;
}

std::shared_ptr<ILocalNotification> AndroidLocalNotificationHandler::ScheduleNotification(const std::string& title,
                                                                                          const std::string& text, int64_t date) {
  DeviceNotification n = Build(title, text, date);
  // The service picks the id here, and the returned object is how the caller learns it for a later
  // update or cancel.
  const int id = NotificationService::SendNotification(n, defaultChannel.id);
  return std::make_shared<AndroidLocalNotification>(id, n);
}

std::shared_ptr<ILocalNotification> AndroidLocalNotificationHandler::ScheduleNotification(int notificationId,
                                                                                          const std::string& title,
                                                                                          const std::string& text, int64_t date) {
  DeviceNotification n = Build(title, text, date);
  // The caller picks the id, so the result carries the one passed in and nothing is read back from
  // the service.
  NotificationService::SendNotification(n, defaultChannel.id, notificationId);
  return std::make_shared<AndroidLocalNotification>(notificationId, n);
}

std::shared_ptr<ILocalNotification> AndroidLocalNotificationHandler::UpdateNotificationSchedule(int notificationId,
                                                                                                const std::string& title,
                                                                                                const std::string& text,
                                                                                                int64_t date) {
  DeviceNotification n = Build(title, text, date);
  NotificationService::UpdateScheduledNotification(notificationId, n, defaultChannel.id);
  // A new object is returned; those handed out earlier for this id keep their old content.
  return std::make_shared<AndroidLocalNotification>(notificationId, n);
}

void AndroidLocalNotificationHandler::CancelScheduledNotification(int id) { NotificationService::CancelScheduledNotification(id); }
void AndroidLocalNotificationHandler::CancelScheduledNotifications() { NotificationService::CancelAllScheduledNotifications(); }
void AndroidLocalNotificationHandler::RemoveAllNotifications() { NotificationService::CancelAllNotifications(); }
// What this class calls delivered, the service calls displayed.
void AndroidLocalNotificationHandler::RemoveDelivedNotification(int id) { NotificationService::CancelDisplayedNotification(id); }
void AndroidLocalNotificationHandler::RemoveAllDelivedNotifications() { NotificationService::CancelAllDisplayedNotifications(); }

// Matches exactly one status, as IsDelivered does, so an id with some other status gives false
// from both.
bool AndroidLocalNotificationHandler::IsScheduled(int id) {
  return NotificationService::CheckScheduleStatus(id) == NotificationStatus::Scheduled;
}

bool AndroidLocalNotificationHandler::IsDelivered(int id) {
  return NotificationService::CheckScheduleStatus(id) == NotificationStatus::Delivered;
}

}  // namespace tarvik
