#pragma once
// One database connection as the shared store logic needs it: plain statements for the schema, and
// prepared statements with "$1"-style parameters for everything that carries outside values.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvik::server {

using SqlParam = std::variant<int64_t, std::string>;

// A result cell as text (NULL reads as empty); numbers are converted by the caller.
using SqlRow = std::vector<std::string>;

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  // A statement without parameters (schema, transactions). Throws StoreError.
  virtual void Execute(std::string_view sql) = 0;

  // Registers statement `id` for later Run calls. Throws StoreError.
  virtual void Prepare(int id, const std::string& sql) = 0;

  // Runs prepared statement `id` and returns its rows. Throws StoreError.
  virtual std::vector<SqlRow> Run(int id, const std::vector<SqlParam>& params) = 0;

  // "BEGIN" as the backend wants it for a transaction that writes, and for one that reads several
  // statements from one snapshot.
  virtual std::string_view BeginWrite() const = 0;
  virtual std::string_view BeginRead() const = 0;

  // Backend flavour of the few schema words that differ (the generated id column).
  virtual std::string_view IdColumn() const = 0;

  // Serialises schema migration between processes (a no-op where the write lock already does).
  virtual void LockForMigration() = 0;

  // The row lock a queue's claim takes so that concurrent claims pass over each other's rows
  // ("FOR UPDATE SKIP LOCKED"); empty where a write transaction holds the whole database anyway.
  virtual std::string_view SkipLockedClause() const { return {}; }
};

}  // namespace tarvik::server
