#include "engine/storage/PlayerPrefs.h"

#include <cstdlib>
#include <memory>

namespace engine {

namespace {

struct State {
  std::filesystem::path dataDir;  // empty: the default folder
  std::unique_ptr<KeyValueStore> store;
};

State& state() {
  static State s;
  return s;
}

std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "tarvik";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "tarvik";
  return std::filesystem::temp_directory_path() / "tarvik";
}

}  // namespace

std::filesystem::path PlayerPrefs::DataDir() {
  return state().dataDir.empty() ? DefaultDataDir() : state().dataDir;
}

void PlayerPrefs::SetDataDir(const std::filesystem::path& dir) {
  Close();
  state().dataDir = dir;
}

KeyValueStore& PlayerPrefs::Store() {
  State& s = state();
  if (!s.store) s.store = std::make_unique<KeyValueStore>(DataDir() / kFileName);
  return *s.store;
}

void PlayerPrefs::Close() { state().store.reset(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::SetInt(const std::string& key, int value) { return Store().SetInt(key, value); }
bool PlayerPrefs::SetFloat(const std::string& key, float value) { return Store().SetFloat(key, value); }
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  return Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
bool PlayerPrefs::DeleteKey(const std::string& key) { return Store().DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return Store().DeleteAll(); }

}  // namespace engine
