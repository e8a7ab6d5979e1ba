#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <system_error>
#include <thread>

#include "engine/Log.h"
#include "engine/storage/BackgroundSync.h"
#include "engine/storage/PrivateFolder.h"

namespace engine {

namespace {

// The one table, exactly as SQLite keeps its text in the schema.
constexpr const char* kTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// Opening may wait a little for a lock (start-up, no frame yet); writes on the frame path never do.
constexpr int kOpenBusyMilliseconds = 2000;
// A WAL reader is never blocked by a writer; only another program's recovery or exclusive mode can
// refuse it for a moment. A read that gave up would hand the game a default (a highscore of 0 about
// to be written back), so a read may wait this long, far inside a frame.
constexpr int kReadBusyMilliseconds = 5;
// Log pages (4 KB each) after which the log is brought to disk and folded into the file.
constexpr int kSyncLogFrames = 1000;
// The longest a commit waits for the sync thread's own brief write.
constexpr int kSyncWaitMilliseconds = 2;

// Damaged is the one result that makes OpenFile move the file aside; the other failures leave it
// where it is and switch to memory.
enum class OpenResult { Ok, Busy, Unavailable, ReadOnly, UnknownSchema, Damaged };

using Rows = std::vector<std::pair<std::string, KeyValueStore::Value>>;

// The connection's message describes its latest call, so the text must be taken before another
// call, such as a rollback, replaces it. It is added in brackets when it says more than the
// generic text for the code.
std::string ErrorText(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    const char* msg = sqlite3_errmsg(db);
    if (msg != nullptr && text != msg) text += std::string(" (") + msg + ")";
  }
  return text;
}

// Extended codes carry the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
// 0xff is 10, SQLITE_IOERR.
int Primary(int rc) { return rc & 0xff; }
bool IsBusy(int rc) { return Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED; }
// Only these say that the file's content is damaged; everything else is the system or the schema.
bool IsDamage(int rc) { return Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT; }
// Errors a later attempt can get past (a lock, a full disk, I/O trouble); the others never will.
bool IsRetryable(int rc) {
  int p = Primary(rc);
  return p != SQLITE_TOOBIG && p != SQLITE_MISUSE && p != SQLITE_RANGE && p != SQLITE_CONSTRAINT &&
         p != SQLITE_MISMATCH && p != SQLITE_OK;
}

// Takes the code of a failed call. Whatever is neither a lock nor clear damage counts as
// Unavailable, so an unclear error does not get the file moved aside.
OpenResult Classify(int rc) {
  if (IsBusy(rc)) return OpenResult::Busy;
  return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
}

// A file from anywhere must not run code of its own on our connection: no triggers, no views, no
// functions called from its schema, and no writes that bypass SQLite's own consistency rules.
void Harden(sqlite3* h) {
  // From here on the connection returns extended codes, which is why the tests above mask with
  // Primary before they compare.
  sqlite3_extended_result_codes(h, 1);
  sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

KeyValueStore::Value ColumnValue(sqlite3_stmt* s, int col) {
  KeyValueStore::Value v;
  // The type is asked for first, because fetching a value as text can convert it and leave the
  // reported type undefined.
  v.type = sqlite3_column_type(s, col);
  switch (v.type) {
    case SQLITE_INTEGER: v.integer = sqlite3_column_int64(s, col); break;
    case SQLITE_FLOAT: v.real = sqlite3_column_double(s, col); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* p = v.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, col))
                                            : sqlite3_column_blob(s, col);
      // The length is read after the pointer, so it counts the bytes of the form just fetched. An
      // empty blob comes back as a null pointer and simply leaves bytes empty.
      int n = sqlite3_column_bytes(s, col);
      if (p != nullptr && n > 0) v.bytes.assign(static_cast<const char*>(p), static_cast<size_t>(n));
      break;
    }
    default: break;
  }
  return v;
}

int BindValue(sqlite3_stmt* s, int index, const KeyValueStore::Value& v) {
  switch (v.type) {
    case SQLITE_INTEGER: return sqlite3_bind_int64(s, index, v.integer);
    case SQLITE_FLOAT: return sqlite3_bind_double(s, index, v.real);
    case SQLITE_TEXT:
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so the value need not outlive this call. The
      // explicit length keeps any zero bytes inside the text.
      return sqlite3_bind_text64(s, index, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    case SQLITE_BLOB: return sqlite3_bind_blob64(s, index, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT);
    default: return sqlite3_bind_null(s, index);
  }
}

int BindText(sqlite3_stmt* s, int index, const std::string& text) {
  return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// No conversion takes place: the text "3" and the number 3.0 do not read as an int, and neither
// does the integer 2147483648, one past the largest 32-bit int.
bool ReadsAsInt(const KeyValueStore::Value& v) {
  return v.type == SQLITE_INTEGER && v.integer >= std::numeric_limits<int>::min() &&
         v.integer <= std::numeric_limits<int>::max();
}
bool ReadsAsFloat(const KeyValueStore::Value& v) {
  // The value column has no declared type, so SQLite keeps the type that was bound: 2.0 comes back
  // as a float and passes here, while a stored integer 2 does not. The range test comes before
  // GetFloat narrows the double.
  return v.type == SQLITE_FLOAT && std::isfinite(v.real) && std::fabs(v.real) <= std::numeric_limits<float>::max();
}
// Tells whether the getter for this type would return the stored value or its default. Write
// relies on it to decide whether an overwrite would lose something.
bool ReadsAs(const KeyValueStore::Value& current, int type) {
  switch (type) {
    case SQLITE_INTEGER: return ReadsAsInt(current);
    case SQLITE_FLOAT: return ReadsAsFloat(current);
    default: return current.type == type;
  }
}

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a number";
    case SQLITE_TEXT: return "text";
    default: return "a value";
  }
}

std::string Describe(const KeyValueStore::Value& v) {
  switch (v.type) {
    case SQLITE_INTEGER: return "the integer " + std::to_string(v.integer) + " (out of range)";
    case SQLITE_FLOAT: return "the number " + std::to_string(v.real);
    case SQLITE_TEXT: {
      // Cut to 40 bytes, with control characters replaced below, so that a long or multi-line
      // value stays on one log line.
      std::string shown = v.bytes.substr(0, 40);
      for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
      }
      return "the text \"" + shown + (v.bytes.size() > 40 ? "...\"" : "\"");
    }
    case SQLITE_BLOB: return "a blob of " + std::to_string(v.bytes.size()) + " bytes";
    default: return "null";
  }
}

// Percent-encodes a path for a file: URI (SQLite reads '?' and '#' as the start of the query).
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      // The buffer holds '%', two digits and the terminator. A space becomes %20 and '%' itself
      // %25; c must be unsigned, or a byte such as 0xC3 would be sign-extended and not fit in two
      // digits.
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}

// Every row of the table that still reads: in key order up to the first fault, then from the end
// backwards up to the first fault, so one bad page in the middle costs only the rows on it.
Rows ReadRows(const std::string& path, const std::string& vfs) {
  // The map merges both passes: emplace keeps the first value found for a key, so rows seen from
  // both ends appear once. With keys a to e and a fault at c, the ascending pass gives a and b,
  // the descending one e and d.
  std::map<std::string, KeyValueStore::Value> found;
  // The second round runs when the first could not even prepare its query. With immutable=1 SQLite
  // takes no locks and ignores the write-ahead log, so it can read a file whose side files are
  // unusable, at the price of missing what is only in the log.
  for (bool immutable : {false, true}) {
    sqlite3* h = nullptr;
    std::string name = immutable ? FileUri(path) + "?immutable=1" : path;
    int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(name.c_str(), &h, flags, vfs.empty() ? nullptr : vfs.c_str());
    bool opened = false;
    if (rc == SQLITE_OK) {
      Harden(h);
      sqlite3_busy_timeout(h, kOpenBusyMilliseconds);
      for (const char* sql : {"SELECT key, value FROM prefs ORDER BY key ASC", "SELECT key, value FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) break;
        opened = true;
        // The loop ends alike at the last row and at an error; what was read up to there is kept.
        while (sqlite3_step(s) == SQLITE_ROW) {
          if (sqlite3_column_type(s, 0) != SQLITE_TEXT) continue;
          const unsigned char* key = sqlite3_column_text(s, 0);
          std::string k(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
          found.emplace(std::move(k), ColumnValue(s, 1));
        }
        sqlite3_finalize(s);
      }
    }
    // Closed even when opening failed, since SQLite normally hands out a handle in that case too;
    // closing null does nothing.
    sqlite3_close_v2(h);
    if (opened) break;
  }
  return Rows(found.begin(), found.end());
}

// Numbers N of "<file>.corrupt-N" beside the file, lowest first.
std::vector<uint64_t> SetAsideNumbers(const std::filesystem::path& file) {
  std::vector<uint64_t> numbers;
  std::error_code ec;
  const std::string prefix = file.filename().string() + ".corrupt-";
  std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  // Errors go to ec and end the loop, so a folder that cannot be listed gives an empty or partial
  // result and no exception.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::string digits = name.substr(prefix.size());
    // Digits only, so "x.corrupt-3-wal" is not counted next to "x.corrupt-3". At most 18 digits
    // always fit in 64 bits, so stoull below cannot throw for overflow.
    if (digits.empty() || digits.size() > 18 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) continue;
    numbers.push_back(std::stoull(digits));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::filesystem::path SetAsideName(const std::filesystem::path& file, uint64_t n, const char* suffix = "") {
  std::filesystem::path p = file;
  p += ".corrupt-" + std::to_string(n) + suffix;
  return p;
}

// Moves `from` to `to` only when nothing is at `to`.
bool MoveWithoutOverwriting(const std::filesystem::path& from, const std::filesystem::path& to) {
  // link() refuses an existing target in one step, where rename() would replace it. If the old
  // name then cannot be removed, the new one is taken back, so the file does not stay under two
  // names.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return true;
    ::unlink(to.c_str());
    return false;
  }
  if (errno == EEXIST) return false;
  // A file system without hard links: we hold the instance lock, so checking first is enough.
  std::error_code ec;
  // An error from the existence test counts as "occupied", so the rename goes ahead only when the
  // target is known to be absent.
  if (std::filesystem::exists(to, ec) || ec) return false;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

// The journal of writes a closing store could not commit. Text with counted bytes, so any key or
// value reads back exactly, and a check line at the end, so a file cut short is never half applied:
//   tarvik-unsaved 1
//   S <key bytes> <type> <value bytes>\n<key><value>\n   (a set; integers in decimal, floats in %a)
//   D <key bytes>\n<key>\n                               (a delete)
//   A\n                                                  (delete everything)
//   end <records> <FNV-1a of everything before this line, hex>
constexpr const char* kJournalMagic = "tarvik-unsaved 1\n";
constexpr size_t kJournalMaxBytes = 64u * 1024u * 1024u;

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

struct JournalEntry {
  char op = 'S';  // 'S' set, 'D' delete, 'A' delete all
  std::string key;
  KeyValueStore::Value value;
};

std::string EncodeJournal(const std::vector<JournalEntry>& entries) {
  std::string out = kJournalMagic;
  for (const JournalEntry& e : entries) {
    if (e.op == 'A') {
      out += "A\n";
      continue;
    }
    if (e.op == 'D') {
      out += "D " + std::to_string(e.key.size()) + "\n" + e.key + "\n";
      continue;
    }
    std::string payload;
    switch (e.value.type) {
      case SQLITE_INTEGER: payload = std::to_string(e.value.integer); break;
      case SQLITE_FLOAT: {
        char text[64];
        std::snprintf(text, sizeof text, "%a", e.value.real);
        payload = text;
        break;
      }
      case SQLITE_TEXT:
      case SQLITE_BLOB: payload = e.value.bytes; break;
      default: break;
    }
    out += "S " + std::to_string(e.key.size()) + " " + std::to_string(e.value.type) + " " +
           std::to_string(payload.size()) + "\n" + e.key + payload + "\n";
  }
  const uint64_t check = Fnv1a(out);
  char tail[64];
  std::snprintf(tail, sizeof tail, "end %zu %016llx\n", entries.size(), static_cast<unsigned long long>(check));
  return out + tail;
}

// The entries of a journal, or none with the reason in `error`.
std::optional<std::vector<JournalEntry>> DecodeJournal(const std::string& bytes, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = why;
    return std::nullopt;
  };
  if (bytes.rfind(kJournalMagic, 0) != 0) return fail("it does not start as a journal of this version");
  size_t endLine = bytes.rfind("end ");
  if (endLine == std::string::npos || bytes.back() != '\n') return fail("it was cut short");
  unsigned long long records = 0, check = 0;
  char extra = 0;
  if (std::sscanf(bytes.c_str() + endLine, "end %llu %llx%c", &records, &check, &extra) != 3 || extra != '\n' ||
      Fnv1a(bytes.substr(0, endLine)) != check) {
    return fail("its check line does not match its content");
  }
  std::vector<JournalEntry> entries;
  size_t at = std::strlen(kJournalMagic);
  auto number = [&](unsigned long long& n, char after) {
    size_t start = at;
    n = 0;
    while (at < endLine && std::isdigit(static_cast<unsigned char>(bytes[at])) && at - start < 12) n = n * 10 + (bytes[at++] - '0');
    if (at == start || at >= endLine || bytes[at] != after) return false;
    ++at;
    return true;
  };
  while (at < endLine) {
    JournalEntry e;
    e.op = bytes[at];
    if (e.op == 'A') {
      if (at + 1 >= endLine || bytes[at + 1] != '\n') return fail("a record is malformed");
      at += 2;
      entries.push_back(std::move(e));
      continue;
    }
    if ((e.op != 'S' && e.op != 'D') || at + 1 >= endLine || bytes[at + 1] != ' ') return fail("a record is malformed");
    at += 2;
    unsigned long long keyBytes = 0, type = 0, valueBytes = 0;
    if (e.op == 'D') {
      if (!number(keyBytes, '\n')) return fail("a record is malformed");
    } else if (!number(keyBytes, ' ') || !number(type, ' ') || !number(valueBytes, '\n')) {
      return fail("a record is malformed");
    }
    if (keyBytes + valueBytes + 1 > endLine - at) return fail("a record runs past the end");
    e.key = bytes.substr(at, keyBytes);
    at += keyBytes;
    std::string payload = bytes.substr(at, valueBytes);
    at += valueBytes;
    if (bytes[at++] != '\n') return fail("a record is malformed");
    if (e.op == 'S') {
      e.value.type = static_cast<int>(type);
      char* end = nullptr;
      switch (e.value.type) {
        case SQLITE_INTEGER:
          errno = 0;
          e.value.integer = std::strtoll(payload.c_str(), &end, 10);
          if (payload.empty() || errno != 0 || *end != '\0') return fail("an integer does not read");
          break;
        case SQLITE_FLOAT:
          e.value.real = std::strtod(payload.c_str(), &end);
          if (payload.empty() || *end != '\0') return fail("a number does not read");
          break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: e.value.bytes = std::move(payload); break;
        case SQLITE_NULL: break;
        default: return fail("a value has an unknown type");
      }
    }
    entries.push_back(std::move(e));
  }
  if (entries.size() != records) return fail("it holds a different number of records than it says");
  return entries;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= maxBytes) bytes.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return bytes;
}

}  // namespace

struct KeyValueStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  std::string lastError;
  int lastCode = SQLITE_OK;

  ~Db() { Close(); }

  void Close() {
    // Statements go before the connection, because sqlite3_close_v2 keeps a connection alive until
    // its last statement is finalized. Finalizing null does nothing, so Close may run twice or
    // after a partial Open.
    for (sqlite3_stmt** s : {&get, &set, &del, &delAll, &begin, &commit, &rollback}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (handle != nullptr) sqlite3_close_v2(handle);
    handle = nullptr;
  }

  // Always returns false, so a caller can record the error and leave in one statement. The text is
  // copied now, before another call on the handle changes it.
  bool Fail(int rc, const std::string& text = "") {
    lastCode = rc;
    lastError = text.empty() ? ErrorText(handle, rc) : text;
    return false;
  }

  // Runs a statement; with `expected`, its first row's first column must read so (else mismatchCode).
  bool Exec(const char* sql, const char* expected = nullptr, int mismatchCode = SQLITE_CORRUPT) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    // One step is enough: a statement without rows finishes in it, and a check is judged by its
    // first row.
    rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (ok && expected != nullptr) {
      const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
      ok = text != nullptr && sqlite3_stricmp(reinterpret_cast<const char*>(text), expected) == 0;
      // The mismatch code steers what Open does next: the default SQLITE_CORRUPT makes a failed
      // quick_check count as damage, while the SQLITE_CANTOPEN given for the journal mode ends as
      // Unavailable and leaves the file in place.
      if (!ok) Fail(mismatchCode, std::string(sql) + " gave " + (text ? reinterpret_cast<const char*>(text) : "nothing"));
    } else if (!ok) {
      Fail(rc);
    }
    sqlite3_finalize(stmt);
    return ok;
  }

  bool Prepare(const char* sql, sqlite3_stmt** out) {
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    return rc == SQLITE_OK || Fail(rc);
  }

  // What the file holds: nothing yet (true, fresh), our one table (true), or something else (false,
  // with the reason in lastError and UnknownSchema, or the read error's code).
  bool CheckSchema(bool& fresh) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(handle, "SELECT type, name, sql FROM sqlite_schema", -1, &s, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    int rows = 0;
    bool ours = true;
    std::string other;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      ++rows;
      auto col = [&](int i) {
        const unsigned char* t = sqlite3_column_text(s, i);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      // The stored SQL must match kTable character for character, so changing even its spacing
      // would make existing files count as unknown.
      if (col(0) == "table" && col(1) == "prefs" && col(2) == kTable) continue;
      ours = false;
      // The first foreign entry is kept for the message; the loop runs on, because its last code
      // must show that the whole schema could be read.
      if (other.empty()) other = col(0) + " \"" + col(1) + "\"";
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return Fail(rc);
    int version = 0;
    if (sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK) {
      if (sqlite3_step(s) == SQLITE_ROW) version = sqlite3_column_int(s, 0);
      sqlite3_finalize(s);
    }
    // An empty schema with a non-zero version is not fresh: something else has marked the file, so
    // no table is created in it.
    fresh = rows == 0 && version == 0;
    if (ours && version == 0) return true;
    return Fail(SQLITE_SCHEMA, version != 0 ? "schema version " + std::to_string(version) + " (this version writes 0)"
                                            : "an unknown " + other);
  }

  OpenResult Open(const std::string& path, const std::string& vfs, bool inMemory) {
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             vfs.empty() || inMemory ? nullptr : vfs.c_str());
    if (rc != SQLITE_OK) {
      Fail(rc);
      Close();
      return Classify(rc);
    }
    Harden(handle);
    // Closing after a failed check must not fold the log into a file we are about to keep aside.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(handle, kOpenBusyMilliseconds);
    if (!inMemory && sqlite3_db_readonly(handle, "main") == 1) {
      Fail(SQLITE_READONLY, "the file is read-only");
      Close();
      return OpenResult::ReadOnly;
    }
    bool fresh = false;
    if (!CheckSchema(fresh)) {
      OpenResult result = lastCode == SQLITE_SCHEMA ? OpenResult::UnknownSchema : Classify(lastCode);
      Close();
      return result;
    }
    // Nothing is written before the file is known to be sound: a damaged one is kept as it was.
    // A file system that cannot give WAL says nothing about the file.
    bool ok = Exec("PRAGMA quick_check", "ok") &&
              Exec("PRAGMA journal_mode=WAL", inMemory ? "memory" : "wal", SQLITE_CANTOPEN) &&
              // A commit is in the log when it returns, which a killed process cannot undo; the
              // log reaches the disk off the frame (BackgroundSync), never inside a commit.
              Exec("PRAGMA synchronous=NORMAL") && (!fresh || Exec(kTable)) &&
              Prepare("SELECT value FROM prefs WHERE key = ?1", &get) && Prepare(kUpsert, &set) &&
              Prepare("DELETE FROM prefs WHERE key = ?1", &del) && Prepare("DELETE FROM prefs", &delAll) &&
              Prepare("BEGIN IMMEDIATE", &begin) && Prepare("COMMIT", &commit) && Prepare("ROLLBACK", &rollback);
    if (!ok) {
      OpenResult result = Primary(lastCode) == SQLITE_READONLY ? OpenResult::ReadOnly : Classify(lastCode);
      Close();
      return result;
    }
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(handle, 0);
    return OpenResult::Ok;
  }

  // The reset ends the statement's hold on the database and readies it for the next use; the code
  // returned is that of the step itself. It suits statements whose rows are not needed, as none
  // can be read afterwards.
  static int Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
  }

  // One write as its own statement: inside a transaction it joins it, outside it commits by itself.
  int Apply(const Pending& w) {
    int rc = SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    switch (w.op) {
      case Pending::Op::Set:
        s = set;
        rc = BindText(s, 1, w.key);
        if (rc == SQLITE_OK) rc = BindValue(s, 2, w.value);
        break;
      case Pending::Op::Delete:
        s = del;
        rc = BindText(s, 1, w.key);
        break;
      case Pending::Op::DeleteAll: s = delAll; break;
    }
    // Without a statement the store is closed. SQLITE_MISUSE is not retryable, so such a write is
    // not kept waiting.
    if (s == nullptr) return SQLITE_MISUSE;
    if (rc != SQLITE_OK) {
      sqlite3_clear_bindings(s);
      Fail(rc);
      return rc;
    }
    // Success is SQLITE_DONE here, not SQLITE_OK, and the callers compare with that.
    rc = Step(s);
    if (rc != SQLITE_DONE) Fail(rc);
    return rc;
  }

  // All rows go in or none do: one failed row rolls the transaction back. No rows count as success
  // without touching the database.
  bool Insert(const Rows& rows) {
    if (rows.empty()) return true;
    if (Step(begin) != SQLITE_DONE) return false;
    for (const auto& [key, value] : rows) {
      if (Apply({Pending::Op::Set, key, value}) != SQLITE_DONE) {
        Step(rollback);
        return false;
      }
    }
    if (Step(commit) == SQLITE_DONE) return true;
    // A commit refused by a lock leaves the transaction open, and the next BEGIN would fail inside
    // it.
    Step(rollback);
    return false;
  }
};

KeyValueStore::KeyValueStore() : db_(std::make_unique<Db>()) {}

KeyValueStore::KeyValueStore(const std::filesystem::path& file, KeyValueStoreOptions options)
    : file_(file), options_(std::move(options)), db_(std::make_unique<Db>()) {
  OpenFile();
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory(StoreProblem problem, const std::string& why) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  // file_ is empty in a store made this way, so there is nothing to copy from.
  store->OpenInMemory(problem, why, false);
  return store;
}

void KeyValueStore::OpenFile() {
  OpenDatabase();
  // The journal belongs to whoever holds the data folder; a second instance leaves it alone.
  if (problem_ == StoreProblem::InUse) return;
  if (persistent_) RememberLog();
  ReplayJournal();
}

void KeyValueStore::StartSyncing() {
  syncer_ = std::make_unique<BackgroundSync>(file_.string(), options_.vfs);
  // In place of SQLite's own checkpoint after a commit, which would sync on the frame.
  sqlite3_wal_hook(
      db_->handle,
      [](void* self, sqlite3*, const char*, int frames) {
        if (frames >= kSyncLogFrames) static_cast<KeyValueStore*>(self)->SyncInBackground();
        return SQLITE_OK;
      },
      this);
}

void KeyValueStore::OpenDatabase() {
  const std::string path = file_.string();
  if (file_.has_parent_path()) MakePrivateFolder(file_.parent_path());

  // One process at a time: a second instance would lose the first one's updates (its wallet and
  // highscore are read once and written back from memory).
  const std::string lockPath = path + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lockFd_ = fd;
      ::fchmod(fd, 0600);
    } else {
      int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) {
        OpenInMemory(StoreProblem::InUse, "another Tarvik is using " + path + " (only one can save at a time)", true);
        return;
      }
    }
  }

  // A file of no bytes where a store should be is not a new store: something cut it (a copy that
  // ran out of room, a sync tool, a hand), and opening it as new would start the player from zero
  // without a word. It is set aside and told like any other damage. SQLite itself never leaves our
  // file empty: switching a new file to WAL writes its header before anything is committed.
  struct stat st {};
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  const bool empty = exists && S_ISREG(st.st_mode) && st.st_size == 0;
  if (!exists) {
    // Created private before SQLite sees it; its log and shared-memory files take the same mode.
    MakePrivateFile(file_);
  } else if (S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
    for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((path + suffix).c_str(), 0600);
  }
  OpenResult result = OpenResult::Damaged;
  if (empty) {
    db_->lastError = "the file is empty (0 bytes) where a store was expected";
  } else {
    result = db_->Open(path, options_.vfs, false);
  }
  if (result == OpenResult::Damaged) {
    Log::Error("[KeyValueStore] " + path + " is damaged: " + db_->lastError);
    Rows rows = ReadRows(path, options_.vfs);
    std::optional<std::filesystem::path> aside;
    uint64_t next = 1;
    if (auto used = SetAsideNumbers(file_); !used.empty()) next = used.back() + 1;
    for (int attempt = 0; attempt < 100 && !aside; ++attempt, ++next) {
      if (MoveWithoutOverwriting(file_, SetAsideName(file_, next))) aside = SetAsideName(file_, next);
    }
    if (!aside) {
      OpenInMemory(StoreProblem::CannotOpen, path + " is damaged and could not be moved aside", false);
      db_->Insert(rows);
      recovered_ = rows.size();
      return;
    }
    setAside_ = aside;
    // The log belongs to the damaged file; left behind it would be replayed into the new one.
    std::error_code ec;
    std::filesystem::path wal = path + "-wal";
    if (std::filesystem::exists(wal, ec) && !MoveWithoutOverwriting(wal, aside->string() + "-wal")) {
      std::filesystem::remove(wal, ec);
    }
    std::filesystem::remove(path + "-shm", ec);
    Log::Error("[KeyValueStore] the damaged store was kept as " + aside->string());
    auto numbers = SetAsideNumbers(file_);
    for (size_t i = 0; i + static_cast<size_t>(std::max(1, options_.keepSetAside)) < numbers.size(); ++i) {
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(SetAsideName(file_, numbers[i], suffix), ec);
      Log::Warning("[KeyValueStore] removed the oldest kept damaged store " + SetAsideName(file_, numbers[i]).string());
    }
    MakePrivateFile(file_);
    result = db_->Open(path, options_.vfs, false);
    if (result == OpenResult::Ok) {
      if (db_->Insert(rows)) {
        recovered_ = rows.size();
        Log::Error("[KeyValueStore] " + std::to_string(rows.size()) +
                   " values that still read were copied into the new store");
      } else {
        Log::Error("[KeyValueStore] could not copy the values that still read: " + db_->lastError);
      }
    } else {
      OpenInMemory(StoreProblem::CannotOpen, "cannot start a new store at " + path + ": " + db_->lastError, false);
      db_->Insert(rows);
      recovered_ = rows.size();
      return;
    }
  }
  switch (result) {
    case OpenResult::Ok:
      persistent_ = true;
      StartSyncing();
      return;
    case OpenResult::ReadOnly:
      OpenInMemory(StoreProblem::ReadOnly, path + " cannot be written: " + db_->lastError, true);
      return;
    case OpenResult::UnknownSchema:
      OpenInMemory(StoreProblem::UnknownSchema, path + " holds " + db_->lastError + " and was left untouched", true);
      return;
    default:
      OpenInMemory(StoreProblem::CannotOpen, "cannot open " + path + ": " + db_->lastError, true);
      return;
  }
}

// The session starts from the values the file still gives when copyRows is set, but later changes
// go only to memory. The problem and its detail stay for status().
void KeyValueStore::OpenInMemory(StoreProblem problem, const std::string& why, bool copyRows) {
  problem_ = problem;
  problemDetail_ = why;
  persistent_ = false;
  const std::string line = "[KeyValueStore] " + why + "; values are kept in memory only for this session";
  if (problem == StoreProblem::NoDataFolder) {
    Log::Warning(line);
  } else {
    Log::Error(line);
  }
  Rows rows;
  if (copyRows && !file_.empty()) rows = ReadRows(file_.string(), options_.vfs);
  // Open assigns the handle without closing an earlier one, so the old connection has to go first.
  db_->Close();
  if (db_->Open(":memory:", "", true) != OpenResult::Ok) {
    Log::Error("[KeyValueStore] cannot open an in-memory store either: " + db_->lastError);
    // With no database at all, getters return their defaults and Enqueue refuses writes.
    return;
  }
  if (!rows.empty() && db_->Insert(rows)) recovered_ = rows.size();
}

KeyValueStore::~KeyValueStore() {
  if (persistent_) WatchLog();
  if (!pending_.empty() && !Flush(options_.closeWaitMilliseconds)) {
    const std::string why = writeFailure_.empty() ? db_->lastError : writeFailure_;
    if (WriteJournal()) {
      Log::Warning("[KeyValueStore] " + std::to_string(pendingLogical_) + " changes could not be saved to " +
                   file_.string() + " (" + why + "); they were kept in " + journalFile().string() +
                   " and are saved at the next start");
    } else {
      Log::Error("[KeyValueStore] " + std::to_string(pendingLogical_) + " changes could not be saved to " +
                 file_.string() + ": " + why);
    }
  }
  syncer_.reset();  // a sync in progress finishes first
  // The file alone should hold the session once we are gone, whatever happens to the log.
  if (persistent_) Checkpoint();
  db_->Close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

KeyValueStore::Value KeyValueStore::Read(const std::string& key) const {
  // The newest waiting write to the key is what it holds now.
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    // Newer entries have been looked at already, so what lies behind a DeleteAll no longer counts.
    // With DeleteAll, a=1 waiting, a reads 1 and any other key reads as absent, whatever the file
    // still holds.
    if (it->op == Pending::Op::DeleteAll) return {};
    if (it->key != key) continue;
    return it->op == Pending::Op::Set ? it->value : Value{};
  }
  Value v;
  sqlite3_stmt* get = db_->get;
  if (get == nullptr) return v;
  int rc = BindText(get, 1, key);
  // The short wait covers this one step and is taken back at once, so that the next write does not
  // wait for a lock.
  sqlite3_busy_timeout(db_->handle, kReadBusyMilliseconds);
  if (rc == SQLITE_OK) rc = sqlite3_step(get);
  sqlite3_busy_timeout(db_->handle, 0);
  if (rc == SQLITE_ROW) {
    v = ColumnValue(get, 0);
  } else if (rc != SQLITE_DONE) {
    // Logged before the reset below. The value stays empty, so the caller gets its default.
    Log::Error("[KeyValueStore] reading \"" + key + "\" failed: " + ErrorText(db_->handle, rc));
  }
  // A statement left on its row would hold a read snapshot open, and a checkpoint could then not
  // empty the log.
  sqlite3_reset(get);
  sqlite3_clear_bindings(get);
  return v;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  Value v = Read(key);
  // A missing key, another type and a number out of range all give the default; nothing is
  // converted or clamped.
  return ReadsAsInt(v) ? static_cast<int>(v.integer) : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  Value v = Read(key);
  return ReadsAsFloat(v) ? static_cast<float>(v.real) : defaultValue;
}

std::optional<std::string> KeyValueStore::FindString(const std::string& key) const {
  Value v = Read(key);
  if (v.type != SQLITE_TEXT) return std::nullopt;
  // The move is spelled out because bytes is a member of v, and a plain return would copy it.
  return std::move(v.bytes);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = FindString(key);
  return found ? *found : defaultValue;
}

// Type 0 stands for an absent key. A stored null has type SQLITE_NULL, which is 5, so it counts as
// present.
bool KeyValueStore::HasKey(const std::string& key) const { return Read(key).type != 0; }

void KeyValueStore::NoteWriteFailure(const std::string& error) {
  // Logged once per run of failures, not at each retry. Pump clears writeFailure_ when a commit
  // succeeds, and status() reports WritesFailing until then.
  if (writeFailure_.empty()) {
    Log::Error("[KeyValueStore] changes cannot be saved to " + file_.string() + " now: " + error +
               "; they wait in memory and are retried");
  }
  writeFailure_ = error;
}

bool KeyValueStore::Enqueue(Pending write) {
  if (db_->set == nullptr) {
    Log::Error("[KeyValueStore] writing \"" + write.key + "\" failed: the store is closed");
    return false;
  }
  if (pending_.empty() && together_ == 0) {
    int rc = db_->Apply(write);
    if (IsBusy(rc) && syncer_) {
      // Our own sync may hold the lock for a moment (starting the log over, no disk wait): the
      // write waits that out, as a commit that returns is one a killed process keeps.
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSyncWaitMilliseconds);
      while (syncer_->writing() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      rc = db_->Apply(write);
    }
    if (rc == SQLITE_DONE) {
      ++committed_;
      WatchLog();
      return true;
    }
    if (!IsRetryable(rc)) {
      Log::Error("[KeyValueStore] writing \"" + write.key + "\" failed: " + db_->lastError);
      return false;
    }
    if (IsBusy(rc)) {
      Log::Warning("[KeyValueStore] " + file_.string() + " is locked by another process; changes wait and are retried on later frames");
    } else {
      NoteWriteFailure(db_->lastError);
    }
  }
  // A later write to a key makes the earlier waiting ones moot: they commit together anyway.
  if (write.op == Pending::Op::DeleteAll) {
    pending_.clear();
  } else {
    std::erase_if(pending_, [&](const Pending& p) { return p.op != Pending::Op::DeleteAll && p.key == write.key; });
  }
  pending_.push_back(std::move(write));
  ++pendingLogical_;
  if (pending_.size() > 1 && together_ == 0) Pump();
  return true;
}

bool KeyValueStore::WriteTogether(const std::function<void()>& writes) {
  ++together_;
  writes();
  --together_;
  if (together_ > 0) return false;  // the outermost call commits
  return Pump();
}

// Guards an overwrite that changes how the key reads. If the stored value would not read as the
// new type, it is first copied under a backup key; a value that does read is simply replaced.
bool KeyValueStore::Write(Pending write, const char* expected) {
  Value current = Read(write.key);
  if (current.type != 0 && !ReadsAs(current, write.value.type)) {
    // Keep what the game cannot read before it is overwritten: it may be a newer version's, or a
    // hand edit, and it is the only copy.
    std::string backup = write.key + ".unreadable";
    // Looks for a backup name that is free or already holds this very value. For key k it tries
    // k.unreadable, then k.unreadable-2 and so on, so an earlier, different backup is passed over.
    for (int n = 2; n < 100; ++n) {
      Value there = Read(backup);
      if (there.type == 0 || there == current) break;
      backup = write.key + ".unreadable-" + std::to_string(n);
    }
    if (Read(backup) != current) {
      // The copy is handed over before the new value, and the queue keeps that order. If it is
      // refused, the write is given up and the original stays.
      if (!Enqueue({Pending::Op::Set, backup, current})) {
        Log::Error("[KeyValueStore] \"" + write.key + "\" was not overwritten: its unreadable value could not be kept");
        return false;
      }
      Log::Warning("[KeyValueStore] \"" + write.key + "\" held " + Describe(current) + ", not " + expected +
                   "; it was kept as \"" + backup + "\" before the first overwrite");
    }
  }
  return Enqueue(std::move(write));
}

bool KeyValueStore::SetInt(const std::string& key, int value) {
  Value v;
  v.type = SQLITE_INTEGER;
  v.integer = value;
  return Write({Pending::Op::Set, key, v}, TypeName(v.type));
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
  Value v;
  v.type = SQLITE_FLOAT;
  // A float converts to double exactly, so GetFloat gives back the same value.
  v.real = static_cast<double>(value);
  return Write({Pending::Op::Set, key, v}, TypeName(v.type));
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
  Value v;
  v.type = SQLITE_TEXT;
  v.bytes = value;
  return Write({Pending::Op::Set, key, std::move(v)}, TypeName(SQLITE_TEXT));
}

bool KeyValueStore::DeleteKey(const std::string& key) { return Enqueue({Pending::Op::Delete, key, {}}); }
// The "*" serves only log lines: the statement binds no key, and Read and Enqueue look at the
// operation before the key, so a real key named "*" is not affected.
bool KeyValueStore::DeleteAll() { return Enqueue({Pending::Op::DeleteAll, "*", {}}); }

bool KeyValueStore::Pump() {
  if (pending_.empty()) return true;
  if (together_ > 0) return false;
  if (db_->begin == nullptr) return false;
  int rc = Db::Step(db_->begin);
  if (rc != SQLITE_DONE) {
    if (!IsBusy(rc)) NoteWriteFailure(ErrorText(db_->handle, rc));
    return false;
  }
  for (const Pending& w : pending_) {
    rc = db_->Apply(w);
    if (rc != SQLITE_DONE) break;
  }
  if (rc == SQLITE_DONE) rc = Db::Step(db_->commit);
  if (rc != SQLITE_DONE) {
    std::string error = ErrorText(db_->handle, rc);
    if (!sqlite3_get_autocommit(db_->handle)) Db::Step(db_->rollback);
    if (!IsBusy(rc)) NoteWriteFailure(error);
    return false;
  }
  committed_ += pendingLogical_;
  if (!writeFailure_.empty()) {
    Log::Info("[KeyValueStore] the " + std::to_string(pendingLogical_) + " waiting changes were saved");
  }
  writeFailure_.clear();
  pending_.clear();
  pendingLogical_ = 0;
  WatchLog();
  if (journalOnDisk_) DropJournal();
  return true;
}

// The deadline is checked between attempts, so at least one is made even for 0 milliseconds, and
// one already under way may finish after it.
bool KeyValueStore::Flush(int milliseconds) {
  if (pending_.empty()) return true;
  if (db_->handle == nullptr) return false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // SQLite itself may now wait for a lock inside each attempt; the pause below spaces out retries
  // after errors that return at once.
  sqlite3_busy_timeout(db_->handle, std::max(0, milliseconds));
  bool done = Pump();
  while (!done && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    done = Pump();
  }
  // Back to no waiting, as writes on the frame path expect.
  sqlite3_busy_timeout(db_->handle, 0);
  return done;
}

// Counts entries after merging, so it can be lower than the number of changes that wait.
size_t KeyValueStore::PendingWrites() const { return pending_.size(); }
uint64_t KeyValueStore::CommittedWrites() const { return committed_; }

bool KeyValueStore::Checkpoint() {
  if (!persistent_ || db_->handle == nullptr) return false;
  // Waiting changes go into the log first, so that the checkpoint can carry them into the file.
  Pump();
  int logFrames = 0, copied = 0;
  // TRUNCATE without a busy handler copies what it can at once and never waits for a lock.
  int rc = sqlite3_wal_checkpoint_v2(db_->handle, "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
  if (rc != SQLITE_OK && !IsBusy(rc)) {
    Log::Warning("[KeyValueStore] checkpoint of " + file_.string() + " failed: " + ErrorText(db_->handle, rc));
  }
  // True only when every frame of the log reached the file. A lock gives false without a log line,
  // because the frames stay in the log for a later checkpoint.
  return rc == SQLITE_OK && logFrames == copied;
}

void KeyValueStore::SyncInBackground() {
  if (syncer_) syncer_->Request();
}

bool KeyValueStore::WaitForSync(int milliseconds) { return !syncer_ || syncer_->WaitIdle(milliseconds); }

uint64_t KeyValueStore::BackgroundSyncs() const { return syncer_ ? syncer_->completed() : 0; }

std::filesystem::path KeyValueStore::journalFile() const {
  std::filesystem::path p = file_;
  p += ".unsaved";
  return p;
}

bool KeyValueStore::WriteJournal() {
  if (!persistent_ || file_.empty()) return false;
  std::vector<JournalEntry> entries;
  entries.reserve(pending_.size());
  for (const Pending& w : pending_) {
    switch (w.op) {
      case Pending::Op::Set: entries.push_back({'S', w.key, w.value}); break;
      case Pending::Op::Delete: entries.push_back({'D', w.key, {}}); break;
      case Pending::Op::DeleteAll: entries.push_back({'A', "", {}}); break;
    }
  }
  std::string error = WritePrivateFile(journalFile(), EncodeJournal(entries));
  if (!error.empty()) {
    Log::Error("[KeyValueStore] " + error);
    return false;
  }
  journalOnDisk_ = true;
  return true;
}

void KeyValueStore::DropJournal() {
  // The replayed writes must be in the database file itself before their only other copy goes.
  if (db_->handle != nullptr) sqlite3_wal_checkpoint_v2(db_->handle, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  std::error_code ec;
  std::filesystem::remove(journalFile(), ec);
  if (ec) {
    Log::Warning("[KeyValueStore] cannot remove " + journalFile().string() + ": " + ec.message());
    return;
  }
  journalOnDisk_ = false;
}

void KeyValueStore::ReplayJournal() {
  const std::filesystem::path journal = journalFile();
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(journal, ec)) return;
  auto bytes = ReadWholeFile(journal, kJournalMaxBytes);
  std::string error = bytes ? "" : "it cannot be read";
  std::optional<std::vector<JournalEntry>> entries;
  if (bytes && bytes->size() > kJournalMaxBytes) error = "it is larger than any journal the game writes";
  if (error.empty()) entries = DecodeJournal(*bytes, error);
  if (!entries) {
    // Never applied in part, never thrown away: kept for whoever looks into it.
    std::filesystem::path kept;
    for (int n = 1; n < 100 && kept.empty(); ++n) {
      std::filesystem::path candidate = journal;
      candidate += ".damaged-" + std::to_string(n);
      if (MoveWithoutOverwriting(journal, candidate)) kept = candidate;
    }
    Log::Error("[KeyValueStore] the unsaved changes in " + journal.string() + " cannot be replayed: " + error +
               (kept.empty() ? "" : "; the file was kept as " + kept.string()));
    return;
  }
  for (JournalEntry& e : *entries) {
    switch (e.op) {
      case 'S': Enqueue({Pending::Op::Set, std::move(e.key), std::move(e.value)}); break;
      case 'D': Enqueue({Pending::Op::Delete, std::move(e.key), {}}); break;
      default: Enqueue({Pending::Op::DeleteAll, "*", {}}); break;
    }
  }
  replayed_ = entries->size();
  if (!persistent_) {
    // Read into memory for this session; the file stays for a start that can save it.
    Log::Warning("[KeyValueStore] " + std::to_string(replayed_) + " unsaved changes from " + journal.string() +
                 " were read into memory; the file is kept until they can be saved");
    return;
  }
  journalOnDisk_ = true;
  if (Pump()) DropJournal();
  Log::Warning("[KeyValueStore] " + std::to_string(replayed_) + " changes the last session could not save were " +
               (journalOnDisk_ ? "read from " + journal.string() + " and wait to be saved" : "saved from " + journal.string()));
}

void KeyValueStore::RememberLog() {
  struct stat st {};
  const std::string wal = file_.string() + "-wal";
  if (::stat(wal.c_str(), &st) == 0) {
    logDevice_ = static_cast<uint64_t>(st.st_dev);
    logInode_ = static_cast<uint64_t>(st.st_ino);
  } else {
    logDevice_ = logInode_ = 0;
  }
}

// Commits land in the write-ahead log first. Should someone delete (or replace) that file while we
// run, SQLite keeps writing into the deleted one, which vanishes with the process: a kill would then
// lose everything since the last checkpoint without a word. When the log we opened is no longer the
// one at its path, everything our connection still sees is written into a freshly opened store.
void KeyValueStore::WatchLog() {
  if (!persistent_ || logInode_ == 0 || db_->handle == nullptr) return;
  struct stat st {};
  const std::string wal = file_.string() + "-wal";
  if (::stat(wal.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == logDevice_ &&
      static_cast<uint64_t>(st.st_ino) == logInode_) {
    return;
  }
  Log::Error("[KeyValueStore] " + wal + " was removed while the game ran; writing every value into " +
             file_.string() + " again");
  Rows rows;
  {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_->handle, "SELECT key, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(s, 0);
        if (key == nullptr) continue;
        rows.emplace_back(std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(s, 0))),
                          ColumnValue(s, 1));
      }
    }
    sqlite3_finalize(s);
  }
  // Copying the orphaned log into the file first keeps the file whole; the rewrite below makes it
  // exact even if that copy could not finish.
  sqlite3_wal_checkpoint_v2(db_->handle, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  syncer_.reset();  // its connection holds the removed log too
  db_->Close();
  logInode_ = 0;
  if (db_->Open(file_.string(), options_.vfs, false) != OpenResult::Ok) {
    OpenInMemory(StoreProblem::CannotOpen, "cannot reopen " + file_.string() + ": " + db_->lastError, false);
    db_->Insert(rows);
    return;
  }
  bool ok = Db::Step(db_->begin) == SQLITE_DONE && Db::Step(db_->delAll) == SQLITE_DONE;
  for (size_t i = 0; ok && i < rows.size(); ++i) ok = db_->Apply({Pending::Op::Set, rows[i].first, rows[i].second}) == SQLITE_DONE;
  ok = ok && Db::Step(db_->commit) == SQLITE_DONE;
  if (!ok) {
    std::string error = db_->lastError;
    if (!sqlite3_get_autocommit(db_->handle)) Db::Step(db_->rollback);
    Log::Error("[KeyValueStore] rewriting " + file_.string() + " failed: " + error);
  } else {
    Log::Info("[KeyValueStore] the " + std::to_string(rows.size()) + " values were written into " + file_.string() + " again");
  }
  StartSyncing();
  RememberLog();
}

// The in-memory state comes first, since nothing reaches the file then. Changes that merely wait
// for a lock still count as healthy, because a lock does not set writeFailure_.
StoreStatus KeyValueStore::status() const {
  if (!persistent_) return {false, problem_, problemDetail_};
  if (!writeFailure_.empty()) {
    return {false, StoreProblem::WritesFailing, "changes cannot be saved to " + file_.string() + ": " + writeFailure_};
  }
  return {true, StoreProblem::None, ""};
}

// Gives "ok" for a sound database, otherwise one finding per line; an error that ends the check
// early is added as the last line.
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

}  // namespace engine
