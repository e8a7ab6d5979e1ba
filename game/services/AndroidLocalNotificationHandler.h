/*
 * Schedules, changes, cancels and checks local notifications on a channel fixed at construction.
 * Callers run Init, schedule, and keep the id from the returned object, since the
 * single-notification calls all take that id.
 */
#pragma once
#include <string>

#include "engine/platform/NotificationService.h"
#include "services/AndroidLocalNotification.h"
#include "services/ILocalNotificationHandler.h"

namespace tarvik {

class AndroidLocalNotificationHandler : public ILocalNotificationHandler {
 public:
  // The service's default importance.
  static constexpr int IMPORTANCE_DEFAULT = 3;

  // Importance is not a parameter: the channel gets IMPORTANCE_DEFAULT. The icon id goes on every
  // notification built.
  AndroidLocalNotificationHandler(const std::string& channelId, const std::string& channelName,
                                  const std::string& channelDescription, std::string largeIconId);

  // Registers the channel, subscribes to received notifications, reads the launching one, then
  // calls back within the call.
  void Init(InitCallback onInitComplete) override;
  // Turns true during Init and never goes back. The scheduling methods do not check it.
  bool IsInitialized() const override { return initialized; }
  std::shared_ptr<ILocalNotification> ScheduleNotification(const std::string& title, const std::string& text,
                                                           int64_t date) override;
  // Unlike the overload above, the caller supplies the id and must keep ids distinct where
  // notifications should be.
  std::shared_ptr<ILocalNotification> ScheduleNotification(int notificationId, const std::string& title,
                                                           const std::string& text, int64_t date) override;
  std::shared_ptr<ILocalNotification> UpdateNotificationSchedule(int notificationId, const std::string& title,
                                                                 const std::string& text, int64_t date) override;
  void CancelScheduledNotification(int notificationId) override;
  void CancelScheduledNotifications() override;
  void RemoveAllNotifications() override;
  void RemoveDelivedNotification(int notificationId) override;
  void RemoveAllDelivedNotifications() override;
  bool IsScheduled(int notificationId) override;
  bool IsDelivered(int notificationId) override;

  const engine::platform::NotificationChannel& GetDefaultChannel() const { return defaultChannel; }

 private:
  // Shared by both schedule overloads and the update, so all three produce the same style and
  // icon.
  engine::platform::DeviceNotification Build(const std::string& title, const std::string& text, int64_t date) const;

  engine::platform::NotificationChannel defaultChannel;
  std::string largeIconId;
  bool initialized = false;
  // Stays stored after Init has called it; another Init replaces it.
  InitCallback onInitComplete;
};

}  // namespace tarvik
