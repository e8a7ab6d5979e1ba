#pragma once
// The one continue a run may offer: armed when a run (re)starts, used up when the continue popup
// opens, whatever the player then chooses.
namespace tarvik {

class ReviveManager {
 public:
  static void Init() { reviveEnabled = true; }
  static void Restart() { reviveEnabled = true; }
  static void OnRevive() { reviveEnabled = false; }
  static bool IsReviveEnabled() { return reviveEnabled; }

 private:
  static inline bool reviveEnabled = false;
};

}  // namespace tarvik
