/*
 * Gives the game one scene-wide entry point for local notifications. It implements the same
 * interface as the adapter it owns, so callers use the manager as if it were the adapter. Its
 * settings take effect when Init builds that adapter, and Init must come before any scheduling.
 */
#pragma once
// The scene object that holds the local-notification adapter and forwards to it.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "services/ILocalNotificationHandler.h"

namespace tarvik {

class NotificationManager : public engine::Behaviour, public ILocalNotificationHandler {
 public:
  NotificationManager();
  ~NotificationManager() override;
  // Null when no manager has been constructed or the current one was destroyed.
  static NotificationManager* GetInstance() { return instance; }

  // Editor settings.
  std::string androidChannelId = "tarvik_reminders";
  std::string androidChannelName = "Reminders";
  std::string androidChannelDescription = "Reminders to come back and fly";
  std::string androidLargeIconId = "icon_large";
  std::string iosCategoryId;
  std::string iosThreadId;
  bool iosUseRemoteNotifications = false;

  // Creates the Android adapter and initialises it.
  void Init(InitCallback onInitComplete) override;
  // False before Init, and afterwards for as long as the adapter itself says so.
  bool IsInitialized() const override;
  std::shared_ptr<ILocalNotification> ScheduleNotification(const std::string& title, const std::string& text,
                                                           int64_t date) override;
  // Takes a caller-chosen id, which the cancel, remove and query methods accept later.
  // NotificationController passes a date in local-time ticks.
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

  // The manager keeps ownership. The pointer is null before Init and dangles once another Init
  // replaces the adapter.
  ILocalNotificationHandler* GetHandler() const { return localNotificationHandler.get(); }

 private:
  // Not owning: set by the constructor, cleared by the destructor.
  static NotificationManager* instance;
  std::unique_ptr<ILocalNotificationHandler> localNotificationHandler;
};

}  // namespace tarvik
