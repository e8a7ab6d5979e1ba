#pragma once
// The persistent key-value store: one SQLite table of integers, floats and strings by key. Every
// write is its own committed transaction (WAL, synchronous=FULL), so a value that was reported as
// written survives a kill or a power cut, and a killed writer never leaves a torn value behind.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class KeyValueStore {
 public:
  // Opens (or creates) the database at `file`. A file that is not a readable database is moved aside
  // (next to it, with a ".corrupt-N" suffix) and a new one is started; when the system will not open
  // the file (permissions, file handles, disk errors) it is left as it is and the store lives in
  // memory for this process. Either case is logged as an error, never thrown.
  explicit KeyValueStore(const std::filesystem::path& file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A value of another type under the key reads as the default, like an absent one.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // The text under the key, or none when the key is absent or holds another type.
  std::optional<std::string> FindString(const std::string& key) const;

  // Each returns true once the value is committed.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  // SQLite's integrity check of the whole database: "ok" when sound, else its findings.
  std::string CheckIntegrity() const;

  const std::filesystem::path& file() const { return file_; }
  // False when the store fell back to memory (nothing will outlive the process).
  bool persistent() const { return persistent_; }
  // Where an unreadable database was moved on opening, if that happened.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

 private:
  struct Db;
  std::filesystem::path file_;
  bool persistent_ = false;
  std::optional<std::filesystem::path> setAside_;
  std::unique_ptr<Db> db_;
};

}  // namespace engine
