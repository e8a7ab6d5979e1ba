#pragma once
// Holds the one save record of the app: loaded from the store on first request, written back at
// the end of every run.
#include <functional>
#include <memory>
#include <string>

#include "persistence/SaveData.h"

namespace tarvik {

class SaveManger {
 public:
  static constexpr const char* SAVE_KEY_SUFFIX = ":game-save";
  // Where a stored record that could not be fully read is kept before it can be overwritten.
  static constexpr const char* BACKUP_KEY_SUFFIX = ":game-save-backup";

  // The held record as T, loading it first when none is held yet.
  template <typename T>
  static std::shared_ptr<T> GetSaveData() {
    if (!_saveData) Load([] { return std::make_shared<T>(); });
    return std::dynamic_pointer_cast<T>(_saveData);
  }

  // Writes the held record under the save key; nothing when no record was ever asked for. True once
  // a record was written and committed.
  static bool Save();

  // The application identifier followed by ":game-save".
  static std::string GetSaveKey();
  static std::string GetBackupKey();

  // Drops the held record so the next request loads it again (tests and tools; the game never
  // discards its record).
  static void Discard();

 private:
  // The one record of the app; none until first asked for.
  static inline std::shared_ptr<SaveData> _saveData;
  static void Load(const std::function<std::shared_ptr<SaveData>()>& make);
};

}  // namespace tarvik
