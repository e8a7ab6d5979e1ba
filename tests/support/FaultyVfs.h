#pragma once
// A SQLite VFS over the system's own that fails on demand: writes or syncs with a chosen error (a
// full disk, I/O errors), or every file opened read-only (as a write-protected file opens). Tests
// open a store through it by name; faults change while the store is open.
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace tarvik::test {

struct VfsFaults {
  std::atomic<int> writeError{SQLITE_OK};  // returned by every write (and truncate) when not OK
  std::atomic<int> syncError{SQLITE_OK};   // returned by every sync when not OK
  std::atomic<bool> readOnly{false};       // files open read-only from now on
  std::atomic<int> writes{0};              // writes seen (failed ones included)
  std::atomic<int> syncs{0};               // syncs seen
  std::atomic<int> syncsOnWatched{0};      // syncs made by the watched thread
  std::atomic<std::thread::id> watched{};  // a thread whose syncs are counted apart (none: default id)
  void Clear() {
    writeError = SQLITE_OK;
    syncError = SQLITE_OK;
    readOnly = false;
    syncs = 0;
    syncsOnWatched = 0;
    watched = std::thread::id();
  }
};

class FaultyVfs {
 public:
  static constexpr const char* kName = "tarvik-faulty";

  static VfsFaults& Faults() {
    static VfsFaults faults;
    return faults;
  }

  // Registers the VFS once (not as the default) and clears its faults.
  static const char* Install() {
    static bool registered = [] {
      sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
      static sqlite3_vfs vfs;
      std::memcpy(&vfs, real, sizeof vfs);
      vfs.zName = kName;
      vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
      vfs.pAppData = real;
      vfs.xOpen = &Open;
      vfs.pNext = nullptr;
      return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    Faults().Clear();
    return registered ? kName : nullptr;
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    if (Faults().readOnly && (flags & SQLITE_OPEN_MAIN_DB) != 0) {
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = real->xOpen(real, name, file->real, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK && file->real->pMethods != nullptr ? Methods(file->real->pMethods) : nullptr;
    return rc;
  }

  static const sqlite3_io_methods* Methods(const sqlite3_io_methods* real) {
    static const sqlite3_io_methods* realMethods = real;
    static sqlite3_io_methods methods = [] {
      sqlite3_io_methods m = *realMethods;
      m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
      m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); };
      m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        ++Faults().writes;
        int e = Faults().writeError;
        return e != SQLITE_OK ? e : Real(f)->pMethods->xWrite(Real(f), p, n, o);
      };
      m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        int e = Faults().writeError;
        return e != SQLITE_OK ? e : Real(f)->pMethods->xTruncate(Real(f), size);
      };
      m.xSync = [](sqlite3_file* f, int flags) {
        ++Faults().syncs;
        if (std::this_thread::get_id() == Faults().watched.load()) ++Faults().syncsOnWatched;
        int e = Faults().syncError;
        return e != SQLITE_OK ? e : Real(f)->pMethods->xSync(Real(f), flags);
      };
      m.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
      m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
      m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
      m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
      m.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
      m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
      m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
      m.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** pp) {
        return Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, pp);
      };
      m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
      m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
      m.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
      m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** pp) { return Real(f)->pMethods->xFetch(Real(f), o, n, pp); };
      m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
      return m;
    }();
    return &methods;
  }
};

}  // namespace tarvik::test
