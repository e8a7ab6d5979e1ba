#pragma once
// The process's one key-value store, opened on first use at <data folder>/prefs.db. The data folder
// is $XDG_DATA_HOME/tarvik/ ($HOME/.local/share/tarvik/ without it) unless SetDataDir moved it.
// With neither, or after UseMemoryOnly, the store lives in memory and says so: the player's data is
// never put in a shared folder such as /tmp.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // Each write is committed before it returns, or waits in order when the database is locked (retried
  // once per frame of the running scene); false when the store refused it (already logged).
  static bool SetInt(const std::string& key, int value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);
  // The writes made while `writes` runs reach the file in one commit: all or none survive a kill.
  // True when committed on return (otherwise they wait, together, and are retried per frame).
  static bool WriteTogether(const std::function<void()>& writes);
  static bool HasKey(const std::string& key);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();

  // Moves the data folder (the app's --data-dir, tests). Closes the open store; the next access
  // opens the one in the new folder. An empty path goes back to the default folder.
  static void SetDataDir(const std::filesystem::path& dir);
  // Keeps the next store in memory only, for the reason given (a scratch run without a folder).
  static void UseMemoryOnly(const std::string& why);
  // The data folder in use; empty when there is no safe one (no HOME and no XDG_DATA_HOME, or
  // memory only).
  static std::filesystem::path DataDir();
  static constexpr const char* kFileName = "prefs.db";

  static KeyValueStore& Store();
  // Whether what the player does now is being saved, and why not (opens the store if needed).
  static StoreStatus Status();
  // Brings every committed value to disk, off the frame (end of a run, focus loss, going to the
  // background); the file alone then holds them.
  static void Checkpoint();
  // Closes the store (committing what waits, if it can); the next access opens it again.
  static void Close();
};

}  // namespace engine
