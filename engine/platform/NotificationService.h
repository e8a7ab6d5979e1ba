#pragma once
// The desktop's local-notification service, with the shape of a phone's: channels, notifications
// scheduled by id for a local date and time, their status, and cancelling. The schedule is kept in
// the data folder ("notifications.json"), so it survives the game being closed. A notification
// that falls due while the game runs in the background is shown on the desktop (libnotify); with no
// notification daemon, or with notifications switched off in the service settings, it is recorded
// as delivered and nothing is shown, without an error.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

enum class NotificationStyle { None, BigTextStyle };

struct DeviceNotification {
  std::string title;
  std::string text;
  int64_t fireTime = 0;  // local-time ticks
  NotificationStyle style = NotificationStyle::None;
  std::string largeIcon;
  std::string intentData;
};

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

class NotificationService {
 public:
  static void RegisterNotificationChannel(const NotificationChannel& channel);
  // Received while the game runs in the foreground.
  static void OnNotificationReceived(std::function<void(int id, const DeviceNotification&)> callback);
  // The notification whose click launched the game (never on the desktop).
  static std::optional<DeviceNotification> GetLastNotificationIntent();

  static void SendNotification(const DeviceNotification& notification, const std::string& channelId, int id);
  // The service picks the id.
  static int SendNotification(const DeviceNotification& notification, const std::string& channelId);
  static void UpdateScheduledNotification(int id, const DeviceNotification& notification, const std::string& channelId);
  static NotificationStatus CheckScheduleStatus(int id);
  static void CancelScheduledNotification(int id);
  static void CancelAllScheduledNotifications();
  static void CancelDisplayedNotification(int id);
  static void CancelAllDisplayedNotifications();
  static void CancelAllNotifications();

  // Main loop: delivers what fell due (LocalClock); in the background also on the desktop.
  static void Tick();
  static void SetInBackground(bool background);

  struct Entry {
    int id = 0;
    std::string channelId;
    DeviceNotification notification;
    NotificationStatus status = NotificationStatus::Scheduled;
    bool shownOnDesktop = false;
  };
  // Every known notification, scheduled or delivered, by id.
  static std::vector<Entry> Entries();
  // Forgets the loaded schedule and callbacks (tests, a new data folder); the file stays.
  static void Reset();
};

}  // namespace engine::platform
