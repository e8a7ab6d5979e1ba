/*
 * Forwards the static calls to one store that is opened by the first access needing it. Reads go
 * straight through; writes pass through Written, which starts a per-frame retry task on the
 * current scene while the store still has writes waiting. Choosing another folder or memory closes
 * the open store first, so the choice applies from the next access.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cstdlib>
#include <memory>

#include "engine/Scene.h"

namespace engine {

namespace {

struct State {
  // At most one of dataDir and memoryOnly is set: each setter clears the other.
  std::filesystem::path dataDir;  // empty: the default folder
  std::string memoryOnly;         // non-empty: no file, for this reason
  std::unique_ptr<KeyValueStore> store;
  // Dereferenced only after it compares equal to the current scene, since the remembered one may
  // be gone.
  Scene* pumpScene = nullptr;  // where the retry task of waiting writes runs
  int pumpTask = 0;
};

State& state() {
  static State s;
  return s;
}

std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is skipped: XDG_DATA_HOME=data with HOME=/home/u gives
  // /home/u/.local/share/tarvik.
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "tarvik";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "tarvik";
  return {};
}

// Writes that had to wait are retried once a frame until none is left; a frame never waits for them.
void SchedulePump() {
  State& s = state();
  Scene* scene = Scene::CurrentOrNull();
  // Without a scene the writes stay queued until a later write finds one or the store closes.
  if (scene == nullptr || !s.store || s.store->PendingWrites() == 0) return;
  if (s.pumpScene == scene && scene->tasks().IsRunning(s.pumpTask)) return;
  s.pumpScene = scene;
  s.pumpTask = scene->tasks().Start(
      [](float) {
        // Looks the state up on every run, because the store may have been closed or replaced
        // since the task started.
        State& st = state();
        if (!st.store || st.store->Pump()) {
          st.pumpScene = nullptr;
          return TaskStatus::Done;
        }
        return TaskStatus::Running;
      },
      true);
}

template <typename F>
bool Written(F&& write) {
  bool ok = write(PlayerPrefs::Store());
  // Asks the queue rather than `ok`, since a set returns true even when its write is only waiting.
  if (state().store->PendingWrites() > 0) SchedulePump();
  return ok;
}

}  // namespace

std::filesystem::path PlayerPrefs::DataDir() {
  if (!state().memoryOnly.empty()) return {};
  return state().dataDir.empty() ? DefaultDataDir() : state().dataDir;
}

void PlayerPrefs::SetDataDir(const std::filesystem::path& dir) {
  // Must come first, so that waiting writes end up with the old folder's store.
  Close();
  state().dataDir = dir;
  state().memoryOnly.clear();
}

void PlayerPrefs::UseMemoryOnly(const std::string& why) {
  Close();
  state().dataDir.clear();
  // An empty reason would read as "use a file", hence the substitute text.
  state().memoryOnly = why.empty() ? "no data folder" : why;
}

// The reference is valid only until Close, SetDataDir or UseMemoryOnly.
KeyValueStore& PlayerPrefs::Store() {
  State& s = state();
  if (!s.store) {
    auto dir = DataDir();
    // Tested before `dir`, which is empty in this case too, so the given reason is the one
    // reported.
    if (!s.memoryOnly.empty()) {
      s.store = KeyValueStore::InMemory(StoreProblem::NoDataFolder, s.memoryOnly);
    } else if (dir.empty()) {
      s.store = KeyValueStore::InMemory(StoreProblem::NoDataFolder,
                                        "no home folder for the player's data (HOME and XDG_DATA_HOME are unset or "
                                        "not absolute)");
    } else {
      s.store = std::make_unique<KeyValueStore>(dir / kFileName);
    }
  }
  return *s.store;
}

StoreStatus PlayerPrefs::Status() { return Store().status(); }

void PlayerPrefs::Checkpoint() {
  if (state().store) state().store->SyncInBackground();
}

void PlayerPrefs::Close() {
  State& s = state();
  if (s.pumpScene != nullptr && Scene::CurrentOrNull() == s.pumpScene) s.pumpScene->tasks().Stop(s.pumpTask);
  s.pumpScene = nullptr;
  s.store.reset();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::SetInt(const std::string& key, int value) {
  return Written([&](KeyValueStore& s) { return s.SetInt(key, value); });
}
bool PlayerPrefs::SetFloat(const std::string& key, float value) {
  return Written([&](KeyValueStore& s) { return s.SetFloat(key, value); });
}
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  return Written([&](KeyValueStore& s) { return s.SetString(key, value); });
}
bool PlayerPrefs::WriteTogether(const std::function<void()>& writes) {
  return Written([&](KeyValueStore& s) { return s.WriteTogether(writes); });
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
bool PlayerPrefs::DeleteKey(const std::string& key) {
  return Written([&](KeyValueStore& s) { return s.DeleteKey(key); });
}
bool PlayerPrefs::DeleteAll() {
  return Written([&](KeyValueStore& s) { return s.DeleteAll(); });
}

}  // namespace engine
