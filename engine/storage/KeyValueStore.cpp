#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// The outcome of one attempt to open a database file. Only Unusable says the file itself is bad;
// Unavailable is the system refusing (no file handles, no permission, disk trouble), and moving a
// sound store aside for that would make the player's progress look lost.
enum class OpenResult { Ok, Busy, Unavailable, Unusable };

std::string ErrorText(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    const char* msg = sqlite3_errmsg(db);
    if (msg != nullptr && text != msg) text += std::string(" (") + msg + ")";
  }
  return text;
}

bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes that describe the file's content: not a database, damaged, or another schema.
bool IsContentFault(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

OpenResult Classify(int rc) {
  if (IsBusy(rc)) return OpenResult::Busy;
  return IsContentFault(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
}

}  // namespace

struct KeyValueStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  std::string lastError;
  int lastCode = SQLITE_OK;

  ~Db() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &has, &del, &delAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (handle != nullptr) sqlite3_close_v2(handle);
    handle = nullptr;
  }

  bool Fail(int rc) {
    lastCode = rc;
    lastError = ErrorText(handle, rc);
    return false;
  }

  // Runs a statement that must return `expected` in its first row's first column (or no check);
  // another answer fails with `mismatchCode`.
  bool ExecExpect(const char* sql, const char* expected, int mismatchCode = SQLITE_CORRUPT) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (ok && expected != nullptr) {
      const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
      ok = text != nullptr && sqlite3_stricmp(reinterpret_cast<const char*>(text), expected) == 0;
      if (!ok) {
        lastCode = mismatchCode;
        lastError = std::string(sql) + " gave " + (text ? reinterpret_cast<const char*>(text) : "nothing");
      }
    } else if (!ok) {
      Fail(rc);
    }
    sqlite3_finalize(stmt);
    return ok;
  }

  bool Prepare(const char* sql, sqlite3_stmt** out) {
    int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    return rc == SQLITE_OK || Fail(rc);
  }

  OpenResult Open(const std::string& path, bool inMemory) {
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      Fail(rc);
      Close();
      return Classify(rc);
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, 5000);
    // A file system that cannot give WAL says nothing about the file.
    bool ok = ExecExpect("PRAGMA journal_mode=WAL", inMemory ? "memory" : "wal", SQLITE_CANTOPEN) &&
              ExecExpect("PRAGMA synchronous=FULL", nullptr) && ExecExpect(kSchema, nullptr) &&
              ExecExpect("PRAGMA quick_check", "ok") &&
              Prepare("SELECT value FROM prefs WHERE key = ?1", &get) &&
              Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                      &set) &&
              Prepare("SELECT 1 FROM prefs WHERE key = ?1", &has) &&
              Prepare("DELETE FROM prefs WHERE key = ?1", &del) && Prepare("DELETE FROM prefs", &delAll);
    if (ok) return OpenResult::Ok;
    OpenResult result = Classify(lastCode);
    Close();
    return result;
  }

  // Steps a write statement to completion; each statement outside a transaction commits by itself.
  bool StepWrite(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || Fail(rc);
  }

  bool BindKey(sqlite3_stmt* stmt, const std::string& key) {
    int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return rc == SQLITE_OK || Fail(rc);
  }
};

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : file_(file), db_(std::make_unique<Db>()) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

  OpenResult result = db_->Open(file_.string(), false);
  if (result == OpenResult::Unusable) {
    Log::Error("[KeyValueStore] cannot read " + file_.string() + ": " + db_->lastError +
               "; keeping it aside and starting a new store");
    // Keep the old file (and its journal) for inspection instead of overwriting it.
    std::filesystem::path aside;
    for (int n = 1; n < 1000; ++n) {
      aside = file_;
      aside += ".corrupt-" + std::to_string(n);
      if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(file_, aside, ec);
    if (!ec) {
      setAside_ = aside;
      for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file_, to = aside;
        from += suffix;
        to += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, to, ignored);
      }
    }
    if (setAside_) {
      Log::Error("[KeyValueStore] the unreadable store was kept as " + setAside_->string());
      result = db_->Open(file_.string(), false);
    }
  }
  if (result == OpenResult::Ok) {
    persistent_ = true;
    return;
  }
  Log::Error("[KeyValueStore] cannot open " + file_.string() + ": " + db_->lastError +
             "; values are kept in memory only for this session");
  if (db_->Open(":memory:", true) != OpenResult::Ok) {
    Log::Error("[KeyValueStore] cannot open an in-memory store either: " + db_->lastError);
  }
}

KeyValueStore::~KeyValueStore() = default;

namespace {

// Looks up the key and hands the value to `read` while the row is current.
template <typename F>
void WithValue(sqlite3_stmt* get, const std::string& key, F&& read) {
  if (get == nullptr) return;
  int rc = sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(get);
  if (rc == SQLITE_ROW) {
    read(get);
  } else if (rc != SQLITE_DONE) {
    Log::Error("[KeyValueStore] reading \"" + key + "\" failed: " + ErrorText(sqlite3_db_handle(get), rc));
  }
  sqlite3_reset(get);
  sqlite3_clear_bindings(get);
}

}  // namespace

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  int result = defaultValue;
  WithValue(db_->get, key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
    sqlite3_int64 v = sqlite3_column_int64(s, 0);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) result = static_cast<int>(v);
  });
  return result;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  float result = defaultValue;
  WithValue(db_->get, key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_FLOAT) return;
    double v = sqlite3_column_double(s, 0);
    if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) result = static_cast<float>(v);
  });
  return result;
}

std::optional<std::string> KeyValueStore::FindString(const std::string& key) const {
  std::optional<std::string> result;
  WithValue(db_->get, key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
    const unsigned char* text = sqlite3_column_text(s, 0);
    int bytes = sqlite3_column_bytes(s, 0);
    result = text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
  });
  return result;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = FindString(key);
  return found ? *found : defaultValue;
}

namespace {

void ReportWriteFailure(const std::string& what, const std::string& key, const std::string& error) {
  Log::Error("[KeyValueStore] " + what + " \"" + key + "\" failed: " + error);
}

}  // namespace

bool KeyValueStore::SetInt(const std::string& key, int value) {
  sqlite3_stmt* s = db_->set;
  bool ok = s != nullptr && db_->BindKey(s, key) &&
            (sqlite3_bind_int64(s, 2, value) == SQLITE_OK || db_->Fail(SQLITE_MISUSE)) && db_->StepWrite(s);
  if (s != nullptr && !ok) sqlite3_reset(s);
  if (!ok) ReportWriteFailure("writing", key, db_->lastError);
  return ok;
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
  sqlite3_stmt* s = db_->set;
  bool ok = s != nullptr && db_->BindKey(s, key) &&
            (sqlite3_bind_double(s, 2, static_cast<double>(value)) == SQLITE_OK || db_->Fail(SQLITE_MISUSE)) &&
            db_->StepWrite(s);
  if (s != nullptr && !ok) sqlite3_reset(s);
  if (!ok) ReportWriteFailure("writing", key, db_->lastError);
  return ok;
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
  sqlite3_stmt* s = db_->set;
  bool ok = s != nullptr && db_->BindKey(s, key) &&
            (sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) == SQLITE_OK ||
             db_->Fail(SQLITE_TOOBIG)) &&
            db_->StepWrite(s);
  if (s != nullptr && !ok) sqlite3_reset(s);
  if (!ok) ReportWriteFailure("writing", key, db_->lastError);
  return ok;
}

std::string KeyValueStore::CheckIntegrity() const {
  if (db_->handle == nullptr) return "closed";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_->handle, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
    return ErrorText(db_->handle, sqlite3_errcode(db_->handle));
  }
  std::string result;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (!result.empty()) result += "\n";
    result += text ? reinterpret_cast<const char*>(text) : "";
  }
  if (rc != SQLITE_DONE) result += (result.empty() ? "" : "\n") + ErrorText(db_->handle, rc);
  sqlite3_finalize(stmt);
  return result;
}

bool KeyValueStore::HasKey(const std::string& key) const {
  bool found = false;
  WithValue(db_->has, key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

bool KeyValueStore::DeleteKey(const std::string& key) {
  sqlite3_stmt* s = db_->del;
  bool ok = s != nullptr && db_->BindKey(s, key) && db_->StepWrite(s);
  if (s != nullptr && !ok) sqlite3_reset(s);
  if (!ok) ReportWriteFailure("deleting", key, db_->lastError);
  return ok;
}

bool KeyValueStore::DeleteAll() {
  sqlite3_stmt* s = db_->delAll;
  bool ok = s != nullptr && db_->StepWrite(s);
  if (!ok) ReportWriteFailure("deleting", "*", db_->lastError);
  return ok;
}

}  // namespace engine
