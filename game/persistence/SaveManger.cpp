#include "persistence/SaveManger.h"

#include "engine/Log.h"
#include "engine/platform/Device.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/TarvikUtils.h"

namespace tarvik {

using engine::PlayerPrefs;

std::string SaveManger::GetSaveKey() { return engine::Device::GetPackageIdentifier() + SAVE_KEY_SUFFIX; }
std::string SaveManger::GetBackupKey() { return engine::Device::GetPackageIdentifier() + BACKUP_KEY_SUFFIX; }

bool SaveManger::Save() {
  if (!_saveData) return false;
  bool saved = PlayerPrefs::SetString(GetSaveKey(), _saveData->ToJSON());
  // The end of a run: the database file alone should now hold the whole session, so that a copy or
  // a backup of it is complete even while the game keeps running.
  PlayerPrefs::Checkpoint();
  return saved;
}

void SaveManger::Discard() { _saveData.reset(); }

namespace {

// Keeps the text the record could not take in, so the next save does not erase the only copy.
// An earlier backup with other text is kept too: the new one goes under a key with the time.
void KeepBackup(const std::string& text) {
  std::string key = SaveManger::GetBackupKey();
  auto existing = PlayerPrefs::Store().FindString(key);
  if (existing && *existing == text) return;
  if (existing) key += "-" + TarvikUtils::TicksToText(TarvikUtils::NowTicks());
  if (PlayerPrefs::SetString(key, text)) {
    engine::Log::Warning("[SaveManger]: {Load} O save guardado foi copiado para " + key + ".");
  }
}

}  // namespace

void SaveManger::Load(const std::function<std::shared_ptr<SaveData>()>& make) {
  std::shared_ptr<SaveData> record = make();
  std::string text = PlayerPrefs::GetString(GetSaveKey(), "");
  if (!text.empty()) {
    SaveReadResult result = record->FromJSON(text);
    if (result == SaveReadResult::Unreadable) {
      engine::Log::Warning("[SaveManger]: {Load} Não foi possível ler o save guardado. Um novo save foi criado.");
      KeepBackup(text);
      record = make();
    } else if (result == SaveReadResult::Partial) {
      engine::Log::Warning("[SaveManger]: {Load} Partes do save guardado não puderam ser lidas e foram ignoradas.");
      KeepBackup(text);
    }
  }
  _saveData = std::move(record);
}

}  // namespace tarvik
