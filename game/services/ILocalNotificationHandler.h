/*
 * Separates notifications still scheduled from those already delivered, with queries and removal
 * calls for each. Scheduling hands back a shared object describing the notification, and its
 * number is the key for later updates, cancellations and checks.
 */
#pragma once
// The adapter over the device's local-notification service. Dates are local-time ticks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ILocalNotification.h"

namespace tarvik {

class ILocalNotificationHandler {
 public:
  using InitCallback = std::function<void()>;

  virtual ~ILocalNotificationHandler() = default;
  // An implementation may never call back, as the iOS one does not, so nothing essential should
  // wait on it.
  virtual void Init(InitCallback onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  // No number is passed in, so the caller reads it from the result's GetId; test the result for
  // null first.
  virtual std::shared_ptr<ILocalNotification> ScheduleNotification(const std::string& title, const std::string& text,
                                                                   int64_t date) = 0;
  // Here the caller chooses the number, which lets it find the notification again without keeping
  // the result.
  virtual std::shared_ptr<ILocalNotification> ScheduleNotification(int notificationId, const std::string& title,
                                                                   const std::string& text, int64_t date) = 0;
  virtual std::shared_ptr<ILocalNotification> UpdateNotificationSchedule(int notificationId, const std::string& title,
                                                                         const std::string& text, int64_t date) = 0;
  virtual void CancelScheduledNotification(int notificationId) = 0;
  virtual void CancelScheduledNotifications() = 0;
  virtual void RemoveAllNotifications() = 0;
  virtual void RemoveDelivedNotification(int notificationId) = 0;
  virtual void RemoveAllDelivedNotifications() = 0;
  virtual bool IsScheduled(int notificationId) = 0;
  virtual bool IsDelivered(int notificationId) = 0;
};

}  // namespace tarvik
