#pragma once
// The reminders; the value is the notification id used with the device's service.
#include <cstdint>
#include <string>

namespace tarvik {

enum class NotificationType : int32_t {
  Retention = 1,
  DayAfter = 2,
  WeekAfter = 3,
};

class NotificationTypeExtension {
 public:
  static int GetId(NotificationType type) { return static_cast<int>(type); }
  // The member name ("DayAfter"); a value outside the enumeration gives its number.
  static std::string GetName(NotificationType type) {
    switch (type) {
      case NotificationType::Retention: return "Retention";
      case NotificationType::DayAfter: return "DayAfter";
      case NotificationType::WeekAfter: return "WeekAfter";
    }
    return std::to_string(static_cast<int32_t>(type));
  }
};

}  // namespace tarvik
