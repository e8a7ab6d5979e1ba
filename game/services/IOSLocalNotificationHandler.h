/*
 * Satisfies the notification interface with neutral answers: scheduling yields null, queries yield
 * false and removals do nothing.
 */
#pragma once
// Kept for an iOS build; it carries no behaviour and never initialises.
#include "services/ILocalNotificationHandler.h"

namespace tarvik {

class IOSLocalNotificationHandler : public ILocalNotificationHandler {
 public:
  // The callback is dropped without being called, so work placed in it does not run with this
  // handler.
  void Init(InitCallback) override {}
  bool IsInitialized() const override { return false; }
  // Null tells the caller that nothing was scheduled; reading GetId from it without a check would
  // crash.
  std::shared_ptr<ILocalNotification> ScheduleNotification(const std::string&, const std::string&, int64_t) override {
    return nullptr;
  }
  std::shared_ptr<ILocalNotification> ScheduleNotification(int, const std::string&, const std::string&, int64_t) override {
    return nullptr;
  }
  std::shared_ptr<ILocalNotification> UpdateNotificationSchedule(int, const std::string&, const std::string&,
                                                                 int64_t) override {
    return nullptr;
  }
  void CancelScheduledNotification(int) override {}
  void CancelScheduledNotifications() override {}
  void RemoveAllNotifications() override {}
  void RemoveDelivedNotification(int) override {}
  void RemoveAllDelivedNotifications() override {}
  // Consistent with the null results above: nothing is ever scheduled, so no number can be found.
  bool IsScheduled(int) override { return false; }
  bool IsDelivered(int) override { return false; }
};

}  // namespace tarvik
