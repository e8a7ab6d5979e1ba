/*
 * Sends a single notification through libnotify, initialising the library on the first call and
 * reporting any failure as false with a debug line at most.
 */
#include "engine/platform/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <mutex>

#include "engine/Log.h"

namespace engine::platform {

bool DesktopNotifier::Show(const std::string& title, const std::string& body, const std::string& iconPath) {
  static std::once_flag once;
  static bool ready = false;
  // The result is kept for the whole process: if initialisation fails once, later calls return
  // false without trying again.
  std::call_once(once, [] { ready = notify_init("Tarvik"); });
  if (!ready) {
    Log::Debug("[NotificationService] no desktop notifications here; the reminder is not shown");
    return false;
  }
  NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), iconPath.empty() ? nullptr : iconPath.c_str());
  if (!n) return false;
  GError* error = nullptr;
  const bool shown = notify_notification_show(n, &error);
  if (!shown) {
    Log::Debug(std::string("[NotificationService] no notification daemon answered; the reminder is not shown: ") +
               (error ? error->message : "unknown reason"));
  }
  if (error) g_error_free(error);
  // The notification object belongs to this function, so it is released whether or not it was
  // shown.
  g_object_unref(G_OBJECT(n));
  return shown;
}

}  // namespace engine::platform
