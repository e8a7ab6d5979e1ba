#pragma once
// What the game asks of the device: its package identifier, a unique id, opening links and quitting.
#include <string>

namespace engine {

class Device {
 public:
  static constexpr const char* kPackageIdentifier = "com.quenlow.tarvik";
  static std::string GetPackageIdentifier() { return kPackageIdentifier; }

  // A random id made on the first call and kept in the data folder ("device-id"), so it stays the
  // same across runs. Lower-case hexadecimal, 32 digits.
  static std::string GetUniqueIdentifier();

  // Hands the link to the desktop's opener (xdg-open). False when it could not be started.
  static bool OpenURL(const std::string& url);

  // The game asks to quit; the main loop reads the flag and ends after the current frame.
  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuitRequest();
};

}  // namespace engine
