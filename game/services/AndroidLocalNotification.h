/*
 * Pairs a notification id with its own copy of the content, so title, text and data can be read
 * back without asking the service.
 */
#pragma once
#include "engine/platform/NotificationService.h"
#include "services/ILocalNotification.h"

namespace tarvik {

class AndroidLocalNotification : public ILocalNotification {
 public:
  AndroidLocalNotification(int notificationId, engine::platform::DeviceNotification notification)
      : notificationId(notificationId), notification(std::move(notification)) {}
  int GetId() const override { return notificationId; }
  std::string GetTitle() const override { return notification.title; }
  std::string GetBody() const override { return notification.text; }
  // The handler's Build does not set intentData; it fills only title, text, time, style and icon.
  std::string GetData() const override { return notification.intentData; }
  const engine::platform::DeviceNotification& GetNotification() const { return notification; }

 private:
  int notificationId;
  engine::platform::DeviceNotification notification;
};

}  // namespace tarvik
