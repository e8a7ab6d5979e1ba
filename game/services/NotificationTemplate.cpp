/*
 * Turns a reminder type into its text keys and its delay into an absolute date.
 */
#include "services/NotificationTemplate.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/LocalClock.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

// DayAfter with "title" gives "notification.dayafter-title".
std::string NotificationTemplate::Key(const char* attribute) const {
  std::string name = NotificationTypeExtension::GetName(notificationType);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "notification." + name + "-" + attribute;
}

std::string NotificationTemplate::GetTitle() const { return LocalizationManager::GetText(Key("title")); }
std::string NotificationTemplate::GetBody() const { return LocalizationManager::GetText(Key("body")); }

// Computed on each call, so it must be asked for at scheduling time. A 3 hour delay adds 10800 *
// kTicksPerSecond to the present.
int64_t NotificationTemplate::GetScheduleDateFromNow() const {
  return engine::LocalClock::NowTicks() + static_cast<int64_t>(scheduleDelay.count()) * engine::LocalClock::kTicksPerSecond;
}

}  // namespace tarvik
