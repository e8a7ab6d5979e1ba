/*
 * Forwards notification calls to an Android adapter that exists only after Init. Before that the
 * calls are harmless no-ops: operations do nothing, queries answer false and scheduling returns
 * null. The most recently constructed manager is the one GetInstance returns.
 */
#include "services/NotificationManager.h"

#include "services/AndroidLocalNotificationHandler.h"

namespace tarvik {

NotificationManager* NotificationManager::instance = nullptr;

NotificationManager::NotificationManager() { instance = this; }

// Clears the pointer only if it is still this object. If a second manager was built before the
// first is destroyed, the second stays reachable.
NotificationManager::~NotificationManager() {
  if (instance == this) instance = nullptr;
}

// The channel and icon settings are read here, so they must be set before the call. Calling it
// again destroys the previous adapter and starts with a new, uninitialised one;
// NotificationController::Init checks IsInitialized to avoid that.
void NotificationManager::Init(InitCallback onInitComplete) {
  localNotificationHandler = std::make_unique<AndroidLocalNotificationHandler>(androidChannelId, androidChannelName,
                                                                               androidChannelDescription, androidLargeIconId);
  // The adapter is stored before its own Init runs, so a callback fired during that call can
  // already use the manager.
  localNotificationHandler->Init(std::move(onInitComplete));
}

// Having an adapter is not enough: it must also report that its initialisation finished.
bool NotificationManager::IsInitialized() const { return localNotificationHandler && localNotificationHandler->IsInitialized(); }

std::shared_ptr<ILocalNotification> NotificationManager::ScheduleNotification(const std::string& title, const std::string& text,
                                                                              int64_t date) {
  // Null here means Init has not been called, so callers must check the result before using it.
  return localNotificationHandler ? localNotificationHandler->ScheduleNotification(title, text, date) : nullptr;
}

std::shared_ptr<ILocalNotification> NotificationManager::ScheduleNotification(int id, const std::string& title,
                                                                              const std::string& text, int64_t date) {
  return localNotificationHandler ? localNotificationHandler->ScheduleNotification(id, title, text, date) : nullptr;
}

std::shared_ptr<ILocalNotification> NotificationManager::UpdateNotificationSchedule(int id, const std::string& title,
                                                                                    const std::string& text, int64_t date) {
  return localNotificationHandler ? localNotificationHandler->UpdateNotificationSchedule(id, title, text, date) : nullptr;
}

void NotificationManager::CancelScheduledNotification(int id) {
  if (localNotificationHandler) localNotificationHandler->CancelScheduledNotification(id);
}
void NotificationManager::CancelScheduledNotifications() {
  if (localNotificationHandler) localNotificationHandler->CancelScheduledNotifications();
}
void NotificationManager::RemoveAllNotifications() {
  if (localNotificationHandler) localNotificationHandler->RemoveAllNotifications();
}
void NotificationManager::RemoveDelivedNotification(int id) {
  if (localNotificationHandler) localNotificationHandler->RemoveDelivedNotification(id);
}
void NotificationManager::RemoveAllDelivedNotifications() {
  if (localNotificationHandler) localNotificationHandler->RemoveAllDelivedNotifications();
}
bool NotificationManager::IsScheduled(int id) { return localNotificationHandler && localNotificationHandler->IsScheduled(id); }
bool NotificationManager::IsDelivered(int id) { return localNotificationHandler && localNotificationHandler->IsDelivered(id); }

}  // namespace tarvik
