#pragma once
// The process's one key-value store, opened on first use at <data folder>/prefs.db. The data folder
// is $XDG_DATA_HOME/tarvik/ (~/.local/share/tarvik/ without it) unless SetDataDir moved it.
#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // Each write is committed before it returns; false when the store refused it (already logged).
  static bool SetInt(const std::string& key, int value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();

  // Moves the data folder (the app's --data-dir, tests). Closes the open store; the next access
  // opens the one in the new folder. An empty path goes back to the default folder.
  static void SetDataDir(const std::filesystem::path& dir);
  // The data folder in use (created on first access of the store).
  static std::filesystem::path DataDir();
  static constexpr const char* kFileName = "prefs.db";

  static KeyValueStore& Store();
  // Closes the store; the next access opens it again.
  static void Close();
};

}  // namespace engine
