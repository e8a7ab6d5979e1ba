#pragma once
// Shows a notification on the desktop through the notification daemon (libnotify). Without a
// daemon (or a session bus) nothing is shown and Show answers false; that is never an error.
#include <string>

namespace engine::platform {

class DesktopNotifier {
 public:
  static bool Show(const std::string& title, const std::string& body, const std::string& iconPath);
};

}  // namespace engine::platform
