#pragma once
// The persistent key-value store: one SQLite table of integers, floats and strings by key. Every
// write is committed at once into the write-ahead log, so a value reported as committed survives a
// kill, and a killed writer never leaves a torn value behind. The log is brought to disk (safe
// against a power cut too) on a thread of its own when asked (SyncInBackground: the end of a run,
// focus loss, going to the background), when it grows long, and at close; a commit never waits
// for the disk.
//
// A frame never waits on the store: when another process holds the database's write lock, or the
// disk refuses a write, the write waits in an ordered queue (reads already see it) and is retried by
// Pump() on later frames, all waiting writes in one transaction. Writes still waiting when the store
// closes are kept in "<file>.unsaved" (written all at once) and replayed when it next opens, before
// anything reads it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class BackgroundSync;

// Why values written now would not be there at the next launch.
enum class StoreProblem {
  None,
  NoDataFolder,   // no safe folder to keep it in (no home folder, no scratch folder)
  CannotOpen,     // the system will not open the file (permissions, handles, disk)
  ReadOnly,       // the file can be read but not written
  UnknownSchema,  // a healthy database this version does not know (a newer version's, say)
  InUse,          // another running instance holds the data folder
  WritesFailing,  // opened fine, but the disk refuses writes now (full, I/O errors)
};

struct StoreStatus {
  bool persistent = false;
  StoreProblem problem = StoreProblem::None;
  std::string detail;  // one English line: what happened and where
};

struct KeyValueStoreOptions {
  std::string vfs;       // SQLite VFS to open the file through; empty: the default (tests inject faults)
  int keepSetAside = 3;  // damaged stores kept beside the file, oldest removed first
  int closeWaitMilliseconds = 1000;  // how long closing tries to commit waiting writes before journaling them
};

class KeyValueStore {
 public:
  // Opens (or creates) the database at `file`, holding `<file>.lock` so that one process at a time
  // uses it. Only a file SQLite reports as damaged is moved aside (".corrupt-N", never overwriting a
  // kept one), after every row that still reads was copied into the new store. A file that is read-
  // only, of an unknown schema, in use by another instance or refused by the system is left as it is:
  // its readable rows are copied into memory and the store is not persistent. Logged, never thrown.
  explicit KeyValueStore(const std::filesystem::path& file, KeyValueStoreOptions options = {});
  // A store in memory only, with the reason it has no file (logged once as a warning).
  static std::unique_ptr<KeyValueStore> InMemory(StoreProblem problem, const std::string& why);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A value of another type under the key reads as the default, like an absent one.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // The text under the key, or none when the key is absent or holds another type.
  std::optional<std::string> FindString(const std::string& key) const;

  // Each returns true once the value is committed or waiting in order for its commit; false when the
  // store refused it (logged). A value that would not read back as the written type (text under an
  // integer key, say) is first copied to "<key>.unreadable" so the overwrite loses nothing.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  // Every write made while `writes` runs commits in one transaction, so after a kill or a power cut
  // the store holds all of them or none (coins paid and the mark that they were paid, say). True
  // when they are committed on return; false when they wait, together, for a lock or the disk.
  bool WriteTogether(const std::function<void()>& writes);

  // Tries to commit the waiting writes without waiting for a lock. True when none is left waiting.
  bool Pump();
  // Keeps trying for up to `milliseconds` (exit path, where no frame waits). True when none is left.
  bool Flush(int milliseconds);
  size_t PendingWrites() const;
  // Writes committed since opening, in the order they were made (the queued ones included once
  // their transaction commits).
  uint64_t CommittedWrites() const;

  // Copies the write-ahead log into the database file, so the file alone holds every committed value
  // (a copy or backup of it is then complete). Never waits; true when everything was copied.
  bool Checkpoint();

  // Brings every value committed so far to disk on the store's sync thread; returns at once.
  // Nothing to do for a store in memory.
  void SyncInBackground();
  // Waits up to `milliseconds` for the syncs asked for so far (exit paths, tests); true when done.
  bool WaitForSync(int milliseconds);
  uint64_t BackgroundSyncs() const;

  // SQLite's integrity check of the whole database: "ok" when sound, else its findings.
  std::string CheckIntegrity() const;

  const std::filesystem::path& file() const { return file_; }
  // False when nothing written now will outlive the process; status() says why.
  bool persistent() const { return persistent_; }
  StoreStatus status() const;
  // Where waiting writes are kept when the store closes before it could commit them.
  std::filesystem::path journalFile() const;
  // Writes replayed from that journal on opening.
  size_t replayedValues() const { return replayed_; }
  // Where a damaged database was moved on opening, if that happened.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }
  // Values copied out of a damaged or unusable file on opening.
  size_t recoveredValues() const { return recovered_; }

  // The value under a key as SQLite holds it (any type, blobs included).
  struct Value {
    int type = 0;  // 0 absent, else SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes;  // text or blob
    bool operator==(const Value&) const = default;
  };

 private:
  struct Db;
  struct Pending {
    enum class Op { Set, Delete, DeleteAll } op;
    std::string key;
    Value value;
  };
  KeyValueStore();

  Value Read(const std::string& key) const;
  bool Write(Pending write, const char* expected);
  bool Enqueue(Pending write);
  void OpenFile();
  void OpenDatabase();
  void OpenInMemory(StoreProblem problem, const std::string& why, bool copyRows);
  void NoteWriteFailure(const std::string& error);
  void ReplayJournal();
  bool WriteJournal();
  void DropJournal();
  // The sync thread for the open file, and the log's length watched for it.
  void StartSyncing();
  void RememberLog();
  void WatchLog();

  std::filesystem::path file_;
  KeyValueStoreOptions options_;
  bool persistent_ = false;
  StoreProblem problem_ = StoreProblem::None;
  std::string problemDetail_;
  std::string writeFailure_;  // the last refused commit while writes wait; empty when none
  std::optional<std::filesystem::path> setAside_;
  size_t recovered_ = 0;
  size_t replayed_ = 0;
  bool journalOnDisk_ = false;  // the journal holds writes that are not committed yet
  uint64_t logDevice_ = 0, logInode_ = 0;  // the write-ahead log as it was opened; 0: not known
  int lockFd_ = -1;
  std::deque<Pending> pending_;
  uint64_t pendingLogical_ = 0;  // writes the queue stands for (superseded ones included)
  uint64_t committed_ = 0;
  int together_ = 0;  // inside WriteTogether: writes queue and commit when it returns
  std::unique_ptr<Db> db_;
  std::unique_ptr<BackgroundSync> syncer_;
};

}  // namespace engine
